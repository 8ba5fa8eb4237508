/*
 * Drives the watching screen from whatever run the shared RunDesk slot holds. The desk and the
 * run's details are fetched afresh on each call and never kept, so a run that goes away between
 * frames is simply not found. onStart and onUpdate both draw through follow; the button actions
 * pass the player's choice to the desk, and RaceIt and Leave then load another scene.
 */
#include "game/frontend/watch_run.hpp"

#include <string>

#include "game/results/run_desk.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/core/scene_manager.hpp"

namespace rd {

namespace {

// Only exactly 1 takes the singular, so 0 reads "0 rings".
std::string ringsText(int32_t rings) { return std::to_string(rings) + (rings == 1 ? " ring" : " rings"); }

} // namespace

void WatchRun::describe(ClassBuilder<WatchRun>& c) {
    c.field("Line", &WatchRun::Line)
        .field("Finished", &WatchRun::Finished)
        .field("FinishedText", &WatchRun::FinishedText)
        .action("RaceIt", &WatchRun::RaceIt)
        .action("Again", &WatchRun::Again)
        .action("Leave", &WatchRun::Leave);
}

void WatchRun::onStart() {
    RunDesk::Watched w;
    const RunDesk* desk = sharedValue<RunDesk::Slot>().desk;
    // Nothing to watch (the run went, or the screen was opened by hand): the menu instead.
    if (!desk || !desk->watched(w)) {
        scenes().load("Menu");
        return;
    }
    follow();
}

void WatchRun::onUpdate() { follow(); }

void WatchRun::follow() {
    RunDesk::Watched w;
    const RunDesk* desk = sharedValue<RunDesk::Slot>().desk;
    // Unlike onStart, this stays on the screen when the run is gone, and the labels keep their
    // last text.
    if (!desk || !desk->watched(w)) return;
    if (Line) Line->setText("Stage " + std::to_string(w.stage) + " \xc2\xb7 " + ringsText(w.rings));
    if (Finished) Finished->setActive(w.finished);
    if (FinishedText && w.finished) FinishedText->setText("Finished with " + ringsText(w.rings));
}

void WatchRun::RaceIt() {
    RunDesk* desk = sharedValue<RunDesk::Slot>().desk;
    RunDesk::Watched w;
    if (!desk || !desk->watched(w)) return;
    // w is filled before this call, so the toast names the watched stage whatever race() changes
    // in the desk.
    desk->race();
    toast("Start stage " + std::to_string(w.stage) + " to race this run");
    scenes().load("Map");
}

void WatchRun::Again() {
    if (RunDesk* desk = sharedValue<RunDesk::Slot>().desk) desk->watchAgain();
}

void WatchRun::Leave() {
    if (RunDesk* desk = sharedValue<RunDesk::Slot>().desk) desk->stopWatching();
    scenes().load("Menu");
}

} // namespace rd
