#pragma once
// The stage checker: plays a stage in the headless host with a search over press and release timings,
// proves that it can be finished and that its third star can be earned, and measures how precisely a
// player has to time each leap of the three-star run to keep that star.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/run_lib/game_data.hpp"

namespace rd {
class HeadlessHost;
}

namespace rd::check {

constexpr double kFps = 60.0;
/// The least tolerance, in frames at 60 a second, that a person can be asked for.
constexpr int kLeastTolerance = 2;
/// Tolerances are measured up to this many frames; more counts as this.
constexpr int kToleranceCap = 5;
/// The most of a stage's real time its three-star run may spend in slow motion: more, and the slowed
/// stretches (with their banner up) stop feeling like a reward and start feeling like the stage.
constexpr double kMostSlowShare = 0.25;

/// One leap: the pointer goes down at `press` and comes up at `release` (frame numbers of a run), where
/// the character stood at `pressX` and `releaseX`. A plan replays leaps by position, as a player who
/// watches the stage does, so moving one leap leaves the others where they meet the stage.
struct Leap {
    long press = 0, release = 0;
    float pressX = 0, releaseX = 0;
};

/// What the character was doing at the start of one frame (before the frame's input).
struct FrameState {
    float x = 0;
    int32_t rings = 0, combo = 0, lives = 0;
    bool inground = false, onDive = false;
    float charge = 0;   ///< the jump charge
    float timeScale = 1;
    int pickups = -1;   ///< rings and health pickups still in the stage; -1 when not counted
};

/// One leap of a plan played at given frames instead of by position.
struct Nudge {
    size_t leap = 0;
    long press = 0, release = 0;
};

struct Run {
    bool finished = false; ///< entered the finish with lives left
    bool failed = false;   ///< lost every life
    int32_t rings = 0;     ///< rings counted at the finish
    int32_t stars = 0;
    long finishFrame = -1;
    std::vector<Leap> leaps;         ///< as played
    std::vector<FrameState> frames;  ///< every frame, when asked for
    bool sameAsReference = false;    ///< stopped early: from a checkpoint on it plays as the reference did
};

/// What the stage offers, counted from its objects.
struct StageFacts {
    std::string scene;
    int32_t thresholds[3] = {0, 0, 0};
    int32_t offer = 0;                    ///< rings a flawless run can count
    std::map<std::string, int> objects;   ///< kind → count
};

struct LeapTolerance {
    int pressEarlier = 0, pressLater = 0, releaseEarlier = 0, releaseLater = 0;
    int least() const;
};

struct StageReport {
    StageFacts facts;
    bool finishFound = false, threeStarsFound = false;
    Run finishRun, bestRun;           ///< a run that finishes; the best run found (three stars when found)
    Run idleRun;                      ///< a run without a single press, which must earn no star
    std::vector<LeapTolerance> tolerances; ///< one per leap of the best run
    int leastTolerance = 0;           ///< the smallest of them (the cap when the run needs no leap)
    long runsPlayed = 0;
    std::vector<std::string> problems; ///< empty: the stage passes
    double seconds() const { return bestRun.finishFrame >= 0 ? bestRun.finishFrame / kFps : 0; }
    /// The share of the best run's real time, start to finish, spent below time scale 1 (0 to 1).
    double slowShare() const;
};

/// Plays one stage scene again and again from its start.
class StagePlayer {
public:
    StagePlayer(GameData& data, std::string scene, int stageNumber);

    /// The bot's run, with its leaps recorded.
    Run playBot();
    /// Replays the leaps by position; `nudge` plays one of them at fixed frames instead. With a
    /// reference run and a checkpoint frame of it, a run that reaches that point in the same state
    /// stops there and takes the reference's ending.
    Run play(const std::vector<Leap>& leaps, const std::optional<Nudge>& nudge = {}, bool recordFrames = false,
             const Run* reference = nullptr, long checkpoint = -1);
    StageFacts facts();
    long runs() const { return m_runs; }

private:
    GameData& m_data;
    std::string m_scene;
    int m_stage;
    long m_runs = 0;
};

/// Plays the stage without a single press into `report.idleRun` (`report.facts` filled before); a star
/// earned so is a problem: stars are for leaping, not for letting the character swim along.
void checkIdleRun(StagePlayer& player, StageReport& report);

/// Names a problem when the best run spends more than kMostSlowShare of its real time in slow motion.
void checkSlowShare(StageReport& report);

/// Finds the runs and measures the stage, its idle run included.
StageReport checkStage(GameData& data, const std::string& scene, int stageNumber);

/// The leaps of a three-star run found by the checker's search, without measuring it; none when the
/// search finds no such run.
std::optional<std::vector<Leap>> findThreeStarRun(GameData& data, const std::string& scene, int stageNumber);

/// Plays leaps by position on a host that shows their stage, as a plan of the checker is played: call it
/// before each frame.
class LeapReplay {
public:
    explicit LeapReplay(std::vector<Leap> leaps) : m_leaps(std::move(leaps)) {}
    void beforeFrame(HeadlessHost& host);

private:
    std::vector<Leap> m_leaps;
    size_t m_next = 0;
    bool m_holding = false;
};

/// The table's heading and one row per stage.
void printTableHead(std::ostream& out);
void printTableRow(std::ostream& out, const StageReport& r);

} // namespace rd::check
