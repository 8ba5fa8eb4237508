#pragma once
// StagePause: the stage's pause. Its button in a corner of the HUD (and the back and pause keys, which
// press it) opens a panel and holds the game's frames: the host runs none until RESUME, so nothing
// moves, no timed wait runs out and the time scale stays as it was. STAGE MAP leaves for the map at
// once, as if the stage had never been played: nothing is banked and no failure is counted. Once the
// stage has ended (won or lost) there is nothing left to pause and the button goes.

#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class StagePause : public Behaviour {
public:
    static constexpr std::string_view kClassName = "StagePause";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<StagePause>& c);

    /// The HUD's pause button, shown while the stage runs (scene data).
    Ref<Object> PauseButton;
    /// The panel with RESUME and STAGE MAP, shown while paused (scene data).
    Ref<Object> PausePanel;
    /// The scene STAGE MAP loads.
    std::string MapScene = "Map";

    void onStart() override;
    void onUpdate() override;

    void Pause();
    void Resume();
    void StageMap();

private:
    /// The stage has been won or lost: its closing sequence runs and must not be cut short.
    bool stageOver();
};

} // namespace rd
