#pragma once
// RunDesk: what the game's screens ask of the stage runs the program keeps (recorded, kept as best
// runs, raced by ghosts; apps/run_lib's StageRuns): the results screen's SHARE RUN, and the watching
// screen's run played from a link with its RACE IT. The program puts its desk into the engine
// (RunDesk::install); without one (a screen tested alone, a ghost's own engine) nothing is offered.

#include <cstdint>
#include <string>

namespace rd {

class Engine;

class RunDesk {
public:
    virtual ~RunDesk() = default;

    /// Where an engine keeps its desk: a behaviour finds it as sharedValue<RunDesk::Slot>().desk.
    struct Slot {
        RunDesk* desk = nullptr;
    };
    /// The desk installed in this engine, nullptr when none is.
    static RunDesk* of(Engine& engine);
    /// Puts `desk` (nullptr: none) into the engine; the desk must outlive it or be taken out first.
    static void install(Engine& engine, RunDesk* desk);

    /// The stage just finished became its best run and can be shared (until the next stage starts).
    virtual bool canShare() const = 0;
    /// Gives that run to the player in this device's way (a file, a link) and tells them in a toast.
    virtual void share() = 0;

    /// A run being watched on the watching screen.
    struct Watched {
        int stage = 0;        ///< its stage number
        int32_t rings = 0;    ///< rings so far
        bool finished = false; ///< played to its finish (its last frame stands)
    };
    /// The run on the watching screen; false when there is none to watch.
    virtual bool watched(Watched& out) const = 0;
    /// Plays the watched run again from its stage's start.
    virtual void watchAgain() = 0;
    /// Ends the watching; the watched run is raced as the ghost the next time its stage starts.
    virtual void race() = 0;
    /// Ends the watching.
    virtual void stopWatching() = 0;
};

} // namespace rd
