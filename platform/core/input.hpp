#pragma once
// Input: what the player did during this frame, written by the host before the frame runs.

#include <vector>

#include <glm/glm.hpp>

namespace rd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};      ///< pixels
    glm::vec2 deltaPosition{0.0f}; ///< pixels moved since the last frame
};

struct Input {
    bool pointerDown = false;  ///< primary pointer went down during this frame
    bool pointerUp = false;    ///< primary pointer came up during this frame
    bool pointerHeld = false;  ///< primary pointer is down at the end of this frame
    glm::vec2 pointerPosition{0.0f}; ///< pixels, origin top left
    std::vector<Touch> touches;      ///< touches in contact this frame, first finger first

    int touchCount() const { return static_cast<int>(touches.size()); }
    /// Clears the per-frame edges; held state and positions stay.
    void endFrame() {
        pointerDown = pointerUp = false;
    }
};

} // namespace rd
