#include "game/stage/stage_pause.hpp"

#include "game/stage/cam_folow.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/core/engine.hpp"

namespace rd {

void StagePause::describe(ClassBuilder<StagePause>& c) {
    c.field("PauseButton", &StagePause::PauseButton)
        .field("PausePanel", &StagePause::PausePanel)
        .field("MapScene", &StagePause::MapScene)
        .action("Pause", &StagePause::Pause)
        .action("Resume", &StagePause::Resume)
        .action("StageMap", &StagePause::StageMap);
}

bool StagePause::stageOver() { return sharedValue<CamFolow::Shared>().FinishOn; }

void StagePause::onStart() {
    if (PausePanel) PausePanel->setActive(false);
}

void StagePause::onUpdate() {
    if (PauseButton) PauseButton->setActive(!stageOver());
}

void StagePause::Pause() {
    if (stageOver() || framesHeld()) return;
    if (PauseButton) PauseButton->setActive(false);
    if (PausePanel) PausePanel->setActive(true);
    holdFrames(true);
}

void StagePause::Resume() {
    if (PausePanel) PausePanel->setActive(false);
    if (PauseButton) PauseButton->setActive(!stageOver());
    holdFrames(false);
}

void StagePause::StageMap() {
    // A slow motion cut short by leaving must not follow the player to the map: its sequence, which
    // would have set the time back, ends with the stage.
    setTimeScale(1);
    // The load happens while the frames are still held, so the stage runs not one more frame: no ring,
    // hit or finish can come in between.
    scenes().load(MapScene);
}

} // namespace rd
