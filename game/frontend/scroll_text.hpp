#pragma once
// ScrollText: scrolls the main texture of its object's own material with the game clock, along the
// horizontal texture axis or diagonally. The offset is absolute, from the time since launch, so a
// screen opened later starts where the clock has got to.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;
class Renderer;

class ScrollText : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ScrollText";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<ScrollText>& c);

    /// True: along the horizontal texture axis only; false: along both axes at once.
    bool Oneway = false;
    /// Texture offset per second of game time, in whole textures (1 = one full repeat).
    float scrollSpeed = -5.0f;

    /// The offset after `seconds` of scaled time, wrapped into [0, 1): one repeat of the texture looks
    /// the same, and hours of play keep the full precision of a float.
    static glm::vec2 OffsetAt(double seconds, float speed, bool oneway);

    void onStart() override;
    void onUpdate() override;

private:
    /// The renderer of this object, found when the scene starts.
    Ref<Renderer> rend;
};

} // namespace rd
