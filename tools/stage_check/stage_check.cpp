#include "tools/stage_check/stage_check.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>

#include "apps/run_lib/bot.hpp"
#include "game/progress/keys.hpp"
#include "game/stage/auto_rotate.hpp"
#include "game/stage/cam_folow.hpp"
#include "game/stage/get_health.hpp"
#include "game/stage/get_ring.hpp"
#include "game/stage/kayu.hpp"
#include "game/stage/player.hpp"
#include "game/stage/player_move.hpp"
#include "game/stage/traning_box.hpp"
#include "platform/hosts/headless/headless_host.hpp"

namespace rd::check {

namespace {

constexpr long kFrameLimit = static_cast<long>(240 * kFps); ///< no stage lasts four minutes
constexpr float kFullCharge = 4000;
/// A checkpoint sits this far past a leap's landing: every bonus the leap earned has been paid by then.
constexpr float kCheckpointDistance = 55;

/// A fresh host showing the stage, its behaviours started.
struct Session {
    std::unique_ptr<HeadlessHost> host;
    Object* player = nullptr;
    PlayerMove* pm = nullptr;
};

Session open(GameData& data, const std::string& scene, int stage) {
    HeadlessOptions o;
    o.fps = kFps;
    Session s;
    s.host = std::make_unique<HeadlessHost>(o, data.scenes(), data.sceneList());
    data.configure(s.host->core().engine());
    s.host->core().engine().random().setSeed(1);
    s.host->core().store().WriteInt(keys::NoLv, stage);
    if (!s.host->core().start(scene)) return s;
    s.player = s.host->core().engine().find("Player");
    s.pm = s.player ? s.player->component<PlayerMove>() : nullptr;
    return s;
}

FrameState stateOf(const Session& s) {
    FrameState f;
    f.x = s.player->transform().position().x;
    f.rings = PlayerMove::shared(s.host->core().engine()).RingCount;
    f.combo = s.pm->combo;
    f.lives = s.pm->Playerlife;
    f.inground = s.pm->inground;
    f.onDive = s.pm->OnDive;
    f.charge = s.pm->jumpPower;
    f.timeScale = s.host->core().engine().time().timeScale();
    return f;
}

int pickupsLeft(Engine& engine) {
    int n = 0;
    for (auto& o : engine.objects())
        if (engine.receives(*o) && (o->component<GetRing>() || o->component<GetHealth>())) ++n;
    return n;
}

bool sameState(const FrameState& a, const FrameState& b) {
    return a.rings == b.rings && a.combo == b.combo && a.lives == b.lives && a.inground == b.inground &&
           a.onDive == b.onDive && a.timeScale == b.timeScale && a.pickups == b.pickups;
}

/// Plays frames until the stage ends either way; `decide` sets the input of each frame before it runs.
template <class Decide>
Run playOut(Session& s, Decide&& decide, bool record, const Run* reference, long checkpoint) {
    Run run;
    if (!s.pm) return run;
    bool checked = false;
    for (long frame = 0; frame < kFrameLimit; ++frame) {
        FrameState now = stateOf(s);
        if (record) {
            now.pickups = pickupsLeft(s.host->core().engine());
            run.frames.push_back(now);
        }
        if (reference && checkpoint >= 0 && !checked && now.x <= reference->frames[static_cast<size_t>(checkpoint)].x) {
            checked = true;
            now.pickups = pickupsLeft(s.host->core().engine());
            if (sameState(now, reference->frames[static_cast<size_t>(checkpoint)])) {
                // From here the stage plays as it did for the reference: the same state at the same place,
                // and the leaps still to come are met by position.
                run.finished = reference->finished;
                run.failed = reference->failed;
                run.rings = reference->rings;
                run.stars = reference->stars;
                run.finishFrame = reference->finishFrame;
                run.sameAsReference = true;
                return run;
            }
        }
        decide(frame, now, run);
        s.host->step();
        if (s.pm->Playerlife <= 0) {
            run.failed = true;
            return run;
        }
        if (CamFolow::shared(s.host->core().engine()).FinishOn) {
            run.finished = true;
            run.finishFrame = frame;
            run.rings = s.host->core().store().ReadInt(keys::RingGet);
            run.stars = s.host->core().store().ReadInt(keys::StarGet);
            return run;
        }
    }
    return run;
}

/// Whether a run earns the third star.
bool keeps(const Run& r) { return r.finished && r.stars >= 3; }

/// Better for a player: finished before failed, then more rings.
bool better(const Run& a, const Run& b) {
    if (a.finished != b.finished) return a.finished;
    return a.rings > b.rings;
}

} // namespace

double StageReport::slowShare() const {
    const long end = std::min<long>(bestRun.finishFrame, static_cast<long>(bestRun.frames.size()) - 1);
    if (end < 0) return 0;
    long slow = 0;
    // Every frame lasts the same real time, so the share of frames is the share of real time.
    for (long f = 0; f <= end; ++f) slow += bestRun.frames[static_cast<size_t>(f)].timeScale < 1.0f ? 1 : 0;
    return static_cast<double>(slow) / static_cast<double>(end + 1);
}

int LeapTolerance::least() const { return std::min({pressEarlier, pressLater, releaseEarlier, releaseLater}); }

StagePlayer::StagePlayer(GameData& data, std::string scene, int stageNumber)
    : m_data(data), m_scene(std::move(scene)), m_stage(stageNumber) {}

Run StagePlayer::playBot() {
    ++m_runs;
    Session s = open(m_data, m_scene, m_stage);
    Bot bot;
    return playOut(
        s,
        [&](long frame, const FrameState& now, Run& run) {
            const bool was = bot.charging();
            bot.beforeFrame(*s.host);
            if (!was && bot.charging()) run.leaps.push_back(Leap{frame, -1, now.x, 0});
            if (was && !bot.charging() && !run.leaps.empty()) {
                run.leaps.back().release = frame;
                run.leaps.back().releaseX = now.x;
            }
        },
        true, nullptr, -1);
}

Run StagePlayer::play(const std::vector<Leap>& leaps, const std::optional<Nudge>& nudge, bool recordFrames,
                      const Run* reference, long checkpoint) {
    ++m_runs;
    Session s = open(m_data, m_scene, m_stage);
    size_t next = 0;
    bool holding = false;
    return playOut(
        s,
        [&](long frame, const FrameState& now, Run& run) {
            if (next >= leaps.size()) return;
            const bool nudged = nudge && nudge->leap == next;
            if (!holding) {
                if (nudged ? frame >= nudge->press : now.x <= leaps[next].pressX) {
                    s.host->core().router().scriptPress();
                    holding = true;
                    run.leaps.push_back(Leap{frame, -1, now.x, 0});
                }
                return;
            }
            if (nudged ? frame >= nudge->release : now.x <= leaps[next].releaseX) {
                s.host->core().router().scriptRelease();
                holding = false;
                run.leaps.back().release = frame;
                run.leaps.back().releaseX = now.x;
                ++next;
            }
        },
        recordFrames, reference, checkpoint);
}

StageFacts StagePlayer::facts() {
    StageFacts f;
    f.scene = m_scene;
    Session s = open(m_data, m_scene, m_stage);
    if (!s.pm) return f;
    f.thresholds[0] = s.pm->GetRing1;
    f.thresholds[1] = s.pm->GetRing2;
    f.thresholds[2] = s.pm->GetRing3;
    Engine& engine = s.host->core().engine();
    for (const char* kind : {"green", "red", "gold", "health", "wood", "hit", "iron", "spinner", "training"}) f.objects[kind] = 0;
    for (auto& o : engine.objects()) {
        const std::string& tag = o->tag();
        if (tag == "RingGreen") ++f.objects["green"];
        else if (tag == "RingRed") ++f.objects["red"];
        else if (tag == "Ringgold") ++f.objects["gold"];
        else if (tag == "Health") ++f.objects["health"];
        else if (tag == "Hit") ++f.objects["hit"];
        else if (tag == "Besi") ++f.objects["iron"];
        if (o->component<Kayu>()) ++f.objects["wood"];
        if (o->component<AutoRotate>()) ++f.objects["spinner"];
        if (o->component<TraningBOX>()) ++f.objects["training"];
    }
    // Every green ring, each five in a row with their bonus, every gold ring with its bonus, every health
    // pickup's ring; red rings only take away.
    const int greens = f.objects["green"];
    f.offer = greens + 5 * (greens / 5) + 6 * f.objects["gold"] + f.objects["health"];
    return f;
}

namespace {

/// The frame at which a run that changed leap `i` can be compared with the reference again: a good way
/// past the leap's landing, swimming and not charging.
long checkpointAfter(const Run& ref, size_t i) {
    const long release = ref.leaps[i].release;
    long landing = -1;
    for (long f = release + 1; f < static_cast<long>(ref.frames.size()); ++f)
        if (ref.frames[static_cast<size_t>(f)].inground) {
            landing = f;
            break;
        }
    if (landing < 0) return -1;
    const float target = ref.frames[static_cast<size_t>(landing)].x - kCheckpointDistance;
    for (long f = landing; f < static_cast<long>(ref.frames.size()); ++f) {
        const FrameState& s = ref.frames[static_cast<size_t>(f)];
        if (s.x <= target && s.inground && !s.onDive && s.timeScale == 1.0f) return f;
    }
    return -1;
}

struct Measure {
    StagePlayer& player;
    const Run& best;

    bool keepsWith(size_t i, long press, long release) {
        Run r = player.play(best.leaps, Nudge{i, press, release}, false, &best, checkpointAfter(best, i));
        return keeps(r);
    }

    /// The charge at the start of a frame of the reference run.
    float chargeAt(long frame) const { return best.frames[static_cast<size_t>(std::clamp<long>(frame, 0, best.frames.size() - 1))].charge; }

    LeapTolerance leap(size_t i) {
        const Leap& l = best.leaps[i];
        const long prevRelease = i > 0 ? best.leaps[i - 1].release : 0;
        const long nextPress = i + 1 < best.leaps.size() ? best.leaps[i + 1].press : kFrameLimit;
        LeapTolerance t;
        // A full charge a frame before the release jumps the same however early the press came.
        const bool full = chargeAt(l.release) >= kFullCharge;
        for (int d = 1; d <= kToleranceCap; ++d) {
            if (l.press - d <= prevRelease) break;
            if (!full && !keepsWith(i, l.press - d, l.release)) break;
            t.pressEarlier = d;
        }
        for (int d = 1; d <= kToleranceCap; ++d) {
            if (l.press + d >= l.release) break;
            // Still full when the charge was full d frames before the release at full speed.
            const bool stillFull = chargeAt(l.release - d) >= kFullCharge && best.frames[static_cast<size_t>(l.press)].timeScale == 1.0f;
            if (!stillFull && !keepsWith(i, l.press + d, l.release)) break;
            t.pressLater = d;
        }
        for (int d = 1; d <= kToleranceCap; ++d) {
            if (l.release - d <= l.press) break;
            if (!keepsWith(i, l.press, l.release - d)) break;
            t.releaseEarlier = d;
        }
        for (int d = 1; d <= kToleranceCap; ++d) {
            if (l.release + d >= nextPress) break;
            if (!keepsWith(i, l.press, l.release + d)) break;
            t.releaseLater = d;
        }
        return t;
    }
};

/// The leaps of a run, leap `i` moved by `shift` frames and its press by `pressShift` more.
std::vector<Leap> moved(const Run& run, size_t i, long shift, long pressShift = 0) {
    std::vector<Leap> leaps = run.leaps;
    const auto at = [&](long f) { return run.frames[static_cast<size_t>(std::clamp<long>(f, 0, run.frames.size() - 1))].x; };
    leaps[i].pressX = at(leaps[i].press + shift + pressShift);
    leaps[i].releaseX = at(leaps[i].release + shift);
    return leaps;
}

bool fits(const Run& run, size_t i, long shift, long pressShift) {
    const long press = run.leaps[i].press + shift + pressShift, release = run.leaps[i].release + shift;
    if (press >= release || press <= (i > 0 ? run.leaps[i - 1].release : 0)) return false;
    if (i + 1 < run.leaps.size() && release >= run.leaps[i + 1].press) return false;
    return release < static_cast<long>(run.frames.size());
}

} // namespace

namespace {

/// The best run found from the bot's timings, widened around them; a run that finishes on the way goes
/// to `finishRun`.
Run search(StagePlayer& player, Run& finishRun) {
    // Start from the bot's timings.
    Run best = player.playBot();
    if (!best.leaps.empty() && best.leaps.back().release < 0) best.leaps.pop_back(); // a charge cut short by the end
    best = player.play(best.leaps, {}, true);
    if (best.finished) finishRun = best;

    // Widen: move each leap in turn, earlier and later, also with a shorter charge, and keep what plays
    // better, until the third star is earned.
    for (int pass = 0; pass < 2 && !keeps(best); ++pass) {
        for (size_t i = 0; i < best.leaps.size() && !keeps(best); ++i) {
            for (long shift : {-1L, 1L, -2L, 2L, -3L, 3L, -5L, 5L, -8L, 8L, -12L, 12L}) {
                for (long pressShift : {0L, 8L, 14L, 20L}) {
                    if (!fits(best, i, shift, pressShift)) continue;
                    Run r = player.play(moved(best, i, shift, pressShift), {}, true);
                    if (better(r, best)) best = std::move(r);
                }
            }
            if (best.finished && !finishRun.finished) finishRun = best;
        }
    }
    return best;
}

} // namespace

std::optional<std::vector<Leap>> findThreeStarRun(GameData& data, const std::string& scene, int stageNumber) {
    StagePlayer player(data, scene, stageNumber);
    Run finishRun;
    Run best = search(player, finishRun);
    if (!keeps(best)) return std::nullopt;
    return best.leaps;
}

void LeapReplay::beforeFrame(HeadlessHost& host) {
    Object* player = host.core().engine().find("Player");
    if (!player || m_next >= m_leaps.size()) return;
    const float x = player->transform().position().x;
    if (!m_holding) {
        if (x <= m_leaps[m_next].pressX) {
            host.core().router().scriptPress();
            m_holding = true;
        }
    } else if (x <= m_leaps[m_next].releaseX) {
        host.core().router().scriptRelease();
        m_holding = false;
        ++m_next;
    }
}

void checkIdleRun(StagePlayer& player, StageReport& report) {
    report.idleRun = player.play({});
    if (report.idleRun.stars > 0)
        report.problems.push_back(report.facts.scene + ": a run without a single press earns " +
                                  std::to_string(report.idleRun.stars) + " star(s) with " +
                                  std::to_string(report.idleRun.rings) + " rings (first star at " +
                                  std::to_string(report.facts.thresholds[0]) + ")");
}

namespace {

std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

} // namespace

void checkSlowShare(StageReport& report) {
    if (report.slowShare() > kMostSlowShare)
        report.problems.push_back(report.facts.scene + ": the three-star run spends " + percent(report.slowShare()) +
                                  " of its time in slow motion; at most " + percent(kMostSlowShare));
}

StageReport checkStage(GameData& data, const std::string& scene, int stageNumber) {
    StageReport report;
    StagePlayer player(data, scene, stageNumber);
    report.facts = player.facts();
    checkIdleRun(player, report);
    Run best = search(player, report.finishRun);
    report.finishFound = report.finishRun.finished || best.finished;
    if (best.finished && !report.finishRun.finished) report.finishRun = best;
    report.threeStarsFound = keeps(best);

    if (report.threeStarsFound) {
        // Measure each leap; a leap whose window lies to one side is moved to its middle, as a player who
        // has the stage's rhythm would time it, and measured again.
        for (size_t i = 0; i < best.leaps.size(); ++i) {
            Measure m{player, best};
            LeapTolerance t = m.leap(i);
            const long shift = (t.releaseLater - t.releaseEarlier) / 2;
            if (shift != 0 && fits(best, i, shift, 0)) {
                Run r = player.play(moved(best, i, shift), {}, true);
                if (keeps(r)) {
                    best = std::move(r);
                    Measure again{player, best};
                    t = again.leap(i);
                }
            }
            report.tolerances.push_back(t);
        }
    }
    report.bestRun = best;
    report.leastTolerance = kToleranceCap;
    for (auto& t : report.tolerances) report.leastTolerance = std::min(report.leastTolerance, t.least());
    report.runsPlayed = player.runs();

    if (!report.finishFound) report.problems.push_back(scene + ": no run reaches the finish");
    if (!report.threeStarsFound)
        report.problems.push_back(scene + ": no run earns the third star (best " + std::to_string(best.rings) + " rings, " +
                                  std::to_string(report.facts.thresholds[2]) + " needed)");
    else if (report.leastTolerance < kLeastTolerance)
        report.problems.push_back(scene + ": the three-star run needs a leap timed within " +
                                  std::to_string(report.leastTolerance) + " frame(s); a person needs at least " +
                                  std::to_string(kLeastTolerance));
    checkSlowShare(report);
    return report;
}

void printTableHead(std::ostream& out) {
    out << "stage  seconds  slow%  offer  idle  1*  2*  3*  best  least-tol  leaps  green red gold health wood hit iron spinner training  runs\n";
}

void printTableRow(std::ostream& out, const StageReport& r) {
    auto& o = r.facts.objects;
    auto count = [&](const char* k) {
        auto it = o.find(k);
        return it == o.end() ? 0 : it->second;
    };
    // What a run without a press counts; "x" when it loses every life on the way.
    const std::string idle = r.idleRun.failed ? "x" : std::to_string(r.idleRun.rings);
    out << std::left << std::setw(6) << r.facts.scene << std::right << std::fixed << std::setprecision(1) << std::setw(8)
        << r.seconds() << std::setw(7) << std::lround(r.slowShare() * 100) << std::setw(7) << r.facts.offer << std::setw(6) << idle << std::setw(4) << r.facts.thresholds[0] << std::setw(4)
        << r.facts.thresholds[1] << std::setw(4) << r.facts.thresholds[2] << std::setw(6) << r.bestRun.rings;
    std::string tol = r.threeStarsFound ? std::to_string(r.leastTolerance) + (r.leastTolerance >= kToleranceCap ? "+" : "") : "-";
    out << std::setw(11) << tol << std::setw(7) << r.bestRun.leaps.size() << std::setw(7) << count("green") << std::setw(4)
        << count("red") << std::setw(5) << count("gold") << std::setw(7) << count("health") << std::setw(5) << count("wood")
        << std::setw(4) << count("hit") << std::setw(5) << count("iron") << std::setw(8) << count("spinner") << std::setw(9)
        << count("training") << std::setw(6) << r.runsPlayed << "\n";
}

} // namespace rd::check
