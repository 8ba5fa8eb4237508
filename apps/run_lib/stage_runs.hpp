#pragma once
// Stage runs: each stage played is recorded (through the host core's pointer router), and a finish
// with more rings than the stage's kept run becomes its best run, kept in runs/LvN.run beside the
// store. In a stage that has a best run made by this build's stage data and physics, a ghost plays it
// beside the player: a second, headless engine (no drawing, no sound, its store in memory) stepped in
// lockstep with the player's, frame for frame, from the stage's first frame. It touches nothing of the
// player's game.
//
// Runs are replayed by frames at a fixed step, so a real-time host watched by this plays at a fixed
// 1/60 s a frame (HostCore::setFixedStep): a hitch slows the game rather than skipping ahead.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "apps/run_lib/game_data.hpp"
#include "apps/run_lib/sim_script.hpp"
#include "game/results/run_desk.hpp"
#include "platform/store/run_file.hpp"

namespace rd {

class Engine;
class HeadlessHost;
class HostCore;
class Object;

/// The stage number of a stage scene ("Lv4" → 4); 0 for any other scene.
int stageNumber(std::string_view scene);
/// The fingerprint of a stage's scene data: its scene file and the templates, as this data folder has
/// them; 0 when the stage's file cannot be read.
uint64_t stageFingerprint(const std::filesystem::path& dataFolder, std::string_view stage);
/// The fingerprint of this build's physics: the physics world's own, the character's swim and leap
/// numbers and the engine's fixed step.
uint64_t physicsFingerprint();
/// Why a run cannot be played here, as a player reads it ("This run was made in another version of
/// stage 4"); empty when it can.
std::string runMismatch(const RunFile& run, const GameData& data);
/// The run as a simulation script: its steps at the host's passes (a pause takes one), so watching it
/// plays the recorded stage again.
sim::Script scriptOfRun(const RunFile& run);

/// A ghost: the stage played from a run in an engine of its own.
class Ghost {
public:
    /// `data` is the ghost's own (its scene files name the ghost's engine); it must outlive this.
    Ghost(const RunFile& run, GameData& data);
    ~Ghost();
    Ghost(const Ghost&) = delete;
    Ghost& operator=(const Ghost&) = delete;

    /// Loads the stage; false when it cannot (the reason is in the ghost's log).
    bool start();
    /// Its next frame, with the run's input for it. Nothing once its stage is over.
    void step();
    /// Still in its stage (not yet past the finish, not failed).
    bool inStage() const;
    /// Frames played, from the stage's first.
    long frame() const;
    /// At the run's last frame, the one whose end leaves the stage: a watched run stands here, its
    /// finish in view.
    bool atLastFrame() const { return frame() + 1 >= static_cast<long>(m_run.frames); }
    /// Rings so far.
    int32_t rings() const;
    /// The character object (what the view draws), nullptr once its stage is over.
    Object* character() const;
    Engine& engine();
    const RunFile& run() const { return m_run; }

private:
    RunFile m_run;
    GameData& m_data;
    std::unique_ptr<HeadlessHost> m_host;
    size_t m_next = 0; ///< the run's next step
    bool m_over = false;
};

struct StageRunsOptions {
    std::filesystem::path folder; ///< where runs/LvN.run are kept; empty: in memory only
    uint64_t seed = 1;
    bool ghosts = true;           ///< a ghost races in stages with a best run
    /// Where the ghosts' engines find the game's data; empty: the host's.
    std::filesystem::path dataFolder;
    /// Called after a run file is written (a host that must sync its storage after each); may be empty.
    std::function<void()> written;
    /// SHARE RUN: gives the run to the player, returning what they are told at once (empty: the host
    /// tells them itself, later). Empty: the run is written into `shareFolder`.
    std::function<std::string(const RunFile&)> share;
    /// Where SHARE RUN writes a run file of its own when there is no `share` (the store's folder);
    /// empty with neither: no run is offered to share.
    std::filesystem::path shareFolder;
};

/// The name SHARE RUN gives a stage's run file ("ringdive-Lv4.run").
std::string sharedRunName(const RunFile& run);

class StageRuns : public RunDesk {
public:
    /// Watches `host`'s scenes from its next frame on, and is the run desk of its engine. Must go
    /// before the host does.
    StageRuns(HostCore& host, const GameData& data, StageRunsOptions options);
    ~StageRuns() override;
    StageRuns(const StageRuns&) = delete;
    StageRuns& operator=(const StageRuns&) = delete;

    /// The run kept for a stage (read from its file when first asked); nullptr when none is.
    const RunFile* kept(int stage);
    /// The run just finished when it became its stage's best (until the next stage starts).
    const RunFile* newBest() const { return m_newBest ? &*m_newBest : nullptr; }
    /// The ghost racing in the stage being played, nullptr when none.
    Ghost* ghost() { return m_ghost.get(); }
    /// That ghost plays a run from a link (raced from the watching screen), not the stage's best.
    bool racingShared() const { return m_ghost && m_racingShared; }
    void setGhosts(bool on) { m_options.ghosts = on; }
    /// A run to race in place of the kept one the next time its stage starts (a friend's run).
    void raceNext(const RunFile& run) { m_raceNext = run; }
    /// Plays `run` on the watching screen, which opens the next time the menu or the map shows. A run
    /// this game cannot play is refused: the player is told why in a toast, which this returns.
    std::string watch(const RunFile& run);
    /// watch() of the text of a run's link (after "#run="); a damaged link is refused likewise.
    std::string watchLink(std::string_view text);
    /// The engine of the run on the watching screen, nullptr when none.
    Engine* watchedEngine();

    // The run desk, for the game's screens.
    bool canShare() const override;
    void share() override;
    bool watched(Watched& out) const override;
    void watchAgain() override;
    void race() override;
    void stopWatching() override;
    /// What the view shows of the race: the ghost's engine and character (drawn see-through), the
    /// ghost's rings as "best: N" and the player's ring counter it goes under. Empty without a ghost.
    struct Hud {
        Engine* world = nullptr; ///< an engine whose world is drawn in place of the host's (a run watched)
        Engine* ghostEngine = nullptr;
        const Object* ghostCharacter = nullptr;
        std::string best;
        const Object* ringCounter = nullptr;
    };
    Hud hud();
    /// Puts the race into a drawing host's picture (its gl::FrameInfo: `ghost` and `note`).
    template <class FrameInfo>
    void decorate(FrameInfo& info) {
        Hud h = hud();
        info.world = h.world;
        info.ghost.engine = h.ghostEngine;
        info.ghost.root = h.ghostCharacter;
        info.note.text = std::move(h.best);
        info.note.below = h.ringCounter;
    }
    /// Lines about runs refused or not written, in order; taken by the caller.
    std::vector<std::string> takeReports();
    std::filesystem::path runPath(int stage) const;

private:
    void betweenFrames();
    void stageStarted(int stage);
    void stageEnded(bool won);
    /// The ghosts' own game data, loaded when first needed; nullptr (reported) when it cannot be.
    GameData* ghostData();
    void startWatching();
    /// The run waiting to be watched starts playing; false when it cannot (reported).
    bool openWatching();
    /// The launch screen's daily check has sent the player on to the menu, its wait all that is left.
    bool launchGoesToMenu() const;

    HostCore& m_host;
    StageRunsOptions m_options;
    std::string m_lastScene;
    int m_stage = 0; ///< the stage being recorded, 0 when none
    long m_startFrame = 0;
    std::map<int, std::optional<RunFile>> m_kept;
    std::optional<RunFile> m_newBest, m_raceNext, m_watchNext;
    std::optional<RunFile> m_watchedRun; ///< the run of the watching screen
    std::unique_ptr<GameData> m_ghostData; ///< one engine at a time plays from it: a ghost or a watched run
    std::unique_ptr<Ghost> m_ghost, m_watching;
    bool m_racingShared = false; ///< the ghost plays a run from a link, not the stage's best
    std::vector<std::string> m_reports;
    std::shared_ptr<bool> m_alive;
};

} // namespace rd
