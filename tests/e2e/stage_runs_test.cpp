// Stage runs and ghosts on the game's own stage 1: a run recorded, kept and watched plays the same
// stage again; the best run is kept and a worse one is not; a ghost replays the best run beside a
// player who plays differently, and changes nothing of the player's game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <unistd.h>

#include "apps/run_lib/bot.hpp"
#include "apps/run_lib/sim_runner.hpp"
#include "apps/run_lib/stage_runs.hpp"
#include "game/progress/keys.hpp"
#include "game/stage/player_move.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/hosts/headless/trace_writer.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so two equal results mean little unless one file is known to exist.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of the test's own, deleted with everything in it. Declare it before the Player that
// uses it: locals go in reverse order, so the game is closed before its files are removed.
struct Folder {
    fs::path path;
    Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Counts over the whole process, so a test that makes two folders, or one per case, never
        // gets the same path twice: the first name ends in _0, the next in _1.
        static int made = 0;
        path = fs::temp_directory_path() /
               ("rd_runs_" + std::to_string(::getpid()) + "_" + info->name() + "_" + std::to_string(made++));
        // A process id can come round again, so whatever an earlier process left at this path is
        // cleared first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// Runs the simulation inside the test process and returns its exit status. Standard output is
// dropped, as the traces compared here go to files; `err` is overwritten on success too, so it can
// be reused from call to call.
int sim(const std::vector<std::string>& args, std::string* err = nullptr) {
    std::ostringstream out, errors;
    const int status = sim::runSimulation(args, out, errors);
    if (err) *err = errors.str();
    return status;
}

TEST(StageRuns, AWonStageWatchedFromItsRunFileTracesTheSameByteForByte) {
    Folder f;
    const std::string store = (f.path / "progress.store").string();
    // The bot plays, pausing by the pause key and going on by the back key, and the window is left once.
    std::ofstream(f.path / "pauses.script") << "at 200 pause-key\nat 230 back\nat 400 pause\nat 420 resume\n";
    const std::string recorded = (f.path / "recorded.trace").string(), watched = (f.path / "watched.trace").string();
    std::string err;
    ASSERT_EQ(sim({"--scene", "Lv1", "--set", "NoLv=1", "--bot", "--script", (f.path / "pauses.script").string(),
                   "--until-scene", "Score", "--seconds", "120", "--date", "2026-05-01", "--seed", "9", "--store", store,
                   "--trace", recorded},
                  &err),
              0)
        << err;
    // No argument names this path: the run is kept in a "runs" folder beside the store file.
    const fs::path run = f.path / "runs" / "Lv1.run";
    ASSERT_TRUE(fs::exists(run)) << err;
    // The stage runs for more than a thousand frames, so even one byte for each frame would break
    // this limit.
    EXPECT_LT(fs::file_size(run), 400u);
    // Only the run file is given, with no bot, script, seed or date, so all that shapes the trace
    // has to come out of that file.
    ASSERT_EQ(sim({"--watch", run.string(), "--trace", watched}, &err), 0) << err;
    const std::string a = readBytes(recorded), b = readBytes(watched);
    // Also keeps the comparison below from passing on two empty traces.
    ASSERT_NE(a.find("\"event\":\"pause\""), std::string::npos) << "the run should hold its pauses";
    EXPECT_EQ(a, b);
}

TEST(StageRuns, AFileThatCannotBeWatchedIsRefusedInOneLine) {
    Folder f;
    // A well-formed run whose fingerprint does not match the game's stage, so it can be written
    // and read and is refused only for its version.
    RunFile other;
    other.stage = "Lv4";
    other.frames = 100;
    other.sceneFingerprint = 1; // made of another version of the stage
    ASSERT_EQ(writeRunFile(f.path / "other.run", other), "");
    std::ofstream(f.path / "damaged.run") << "RDRN and then nothing of a run";
    struct Case {
        const char* file;
        int status;
        const char* says;
    };
    // Three different failures: a readable run of the wrong version, bytes that are no run, and no
    // file at all. Each exits with 1, where bad arguments exit with 2.
    for (const Case& c : {Case{"other.run", 1, "This run was made in another version of stage 4"},
                          Case{"damaged.run", 1, "not a run file"}, Case{"missing.run", 1, "no file"}}) {
        std::string err;
        EXPECT_EQ(sim({"--watch", (f.path / c.file).string()}, &err), c.status) << c.file;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.file << ": " << err;
    }
}

/// A player on stage 1 with runs kept in a folder: the bot plays or nobody presses at all.
HeadlessOptions playerOptions(const fs::path& folder) {
    HeadlessOptions o;
    o.storePath = folder / "progress.store";
    o.date = {2026, 5, 1};
    return o;
}

// A game with its runs kept beside its store. A second Player on the same folder finds the
// progress and best run the first one left, which is how these tests play one visit after another.
struct Player : test::RealGame {
    std::unique_ptr<StageRuns> runs;
    std::ostringstream traceText;
    std::unique_ptr<TraceWriter> trace;
    Bot bot;

    Player(const fs::path& folder, bool ghosts = true, bool traced = false) : RealGame(playerOptions(folder)) {
        if (traced) {
            // The writer asks for the frame number through a plain pointer to the host, so nothing
            // may be traced once the host is gone.
            trace = std::make_unique<TraceWriter>(traceText, [h = host.get()] { return h->core().frame(); });
            host->core().engine().setObserver(trace.get());
        }
        StageRunsOptions ro;
        ro.folder = folder / "runs";
        ro.shareFolder = folder;
        ro.ghosts = ghosts;
        runs = std::make_unique<StageRuns>(host->core(), data(), ro);
    }
    // The order matters. The runs were built on the host's core, so they go first; the host goes
    // next, while the trace its engine reports to is still alive. Left to the language, the trace
    // would be destroyed before both, since members go in reverse order and the host belongs to
    // the base.
    ~Player() {
        runs.reset();
        host.reset();
    }
    /// Plays stage 1 from `scene` (the stage itself, or a screen left for it after a while) to the
    /// results screen; calls `each` after every frame the stage ran.
    void play(bool withBot, const std::function<void()>& each = {}, std::string_view from = "Lv1") {
        // The ASSERT lines need a function that returns void, and they leave only this function:
        // after a failure here the calling test still goes on.
        host->core().store().WriteInt(keys::NoLv, 1);
        ASSERT_TRUE(host->core().start(from));
        if (from != "Lv1") {
            // Lets 90 frames pass in the other scene, so the stage starts with the game's clock
            // already well on.
            host->steps(90);
            host->core().engine().scenes().load("Lv1");
        }
        // Stops after 7200 frames if the results screen never comes; the check after the loop
        // reports that.
        for (int i = 0; i < 60 * 120 && host->core().engine().scenes().activeName() != "Score"; ++i) {
            if (withBot) bot.beforeFrame(*host);
            // The scene is read before and after the step, so a frame that enters or leaves the
            // stage is not handed to `each`, and lists gathered by two plays line up frame by
            // frame.
            const bool inStage = host->core().engine().scenes().activeName() == "Lv1";
            host->step();
            if (each && inStage && host->core().engine().scenes().activeName() == "Lv1") each();
        }
        ASSERT_EQ(host->core().engine().scenes().activeName(), "Score");
        host->step();
        host->core().finish();
    }
    glm::vec3 character() { return host->core().engine().find("Player")->transform().position(); }
    /// Runs frames until `done`, at most `limit`; whether it came.
    bool runUntil(const std::function<bool()>& done, long limit) {
        // The condition is asked before each step and once more after the loop, so nothing runs if
        // it already holds, and a condition that acts, such as a tap, acts again on success.
        for (long i = 0; i < limit && !done(); ++i) host->step();
        return done();
    }
};

/// Stage 1 won by the bot in a folder of its own: its best run.
RunFile botRun() {
    Folder f;
    Player p(f.path);
    p.play(true);
    EXPECT_NE(p.runs->newBest(), nullptr);
    // Copied out before the player and folder go; with no best run the test has already failed,
    // and an empty run is returned instead of following a null pointer.
    return p.runs->newBest() ? *p.runs->newBest() : RunFile{};
}

TEST(StageRuns, TheBestFinishIsKeptAndAWorseOneLeavesIt) {
    Folder f;
    uint32_t idle = 0, best = 0;
    {
        // Each Player has a block of its own, so one is fully closed before the next opens the
        // same folder.
        Player p(f.path);
        p.play(false);
        ASSERT_NE(p.runs->newBest(), nullptr) << "a first finish is the stage's best";
        idle = p.runs->newBest()->rings;
    }
    {
        Player p(f.path);
        p.play(true);
        ASSERT_NE(p.runs->newBest(), nullptr) << "more rings replace the kept run";
        best = p.runs->newBest()->rings;
        EXPECT_GT(best, idle);
    }
    const std::string kept = readBytes(f.path / "runs" / "Lv1.run");
    {
        Player p(f.path);
        p.play(false);
        EXPECT_EQ(p.runs->newBest(), nullptr);
    }
    // Compared as bytes, so even rewriting the file with other details of the worse finish would
    // show.
    EXPECT_EQ(readBytes(f.path / "runs" / "Lv1.run"), kept);
    RunFile run;
    bool missing = false;
    ASSERT_EQ(readRunFile(f.path / "runs" / "Lv1.run", run, missing), "");
    EXPECT_EQ(run.rings, best);
}

TEST(StageRuns, TheGhostRetracesTheBestRunFrameForFrameWhileThePlayerPlaysOtherwise) {
    Folder f;
    std::vector<glm::vec3> recorded, ghosted;
    std::vector<int32_t> ringsThen, ghostRings;
    {
        // The best run is played coming from the menu, well into the game's time.
        Player p(f.path);
        // Started from the menu while the ghosted play below starts in the stage itself, so a
        // replay tied to the game's clock and not to the stage's frames would come out shifted.
        p.play(true, [&] {
            recorded.push_back(p.character());
            ringsThen.push_back(PlayerMove::shared(p.host->core().engine()).RingCount);
        }, "Menu");
        ASSERT_NE(p.runs->newBest(), nullptr);
    }
    // The player only swims (a shorter stage: no slow motion), the ghost races the best run, and
    // falls behind in its slow motions: the HUD tells by how much, out of the view as it is.
    Player p(f.path);
    // Holds each different HUD text once, however many frames it stood.
    std::set<std::string> told;
    p.play(false, [&] {
        Ghost* g = p.runs->ghost();
        // An ASSERT inside the lambda ends only this frame's call; the stage plays on and the
        // lists simply stay shorter.
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->character(), nullptr);
        ghosted.push_back(g->character()->transform().position());
        ghostRings.push_back(g->rings());
        told.insert(p.runs->hud().best);
    });
    EXPECT_TRUE(told.count("best: 0"));
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& t) { return t.starts_with("best: ") && t.ends_with(" m behind"); }));
    // Guards the loop below: enough frames to mean something, and a recording long enough to
    // index. The recorded run has more frames because of its slow motions, so only its first part
    // is compared.
    ASSERT_GT(ghosted.size(), 1000u);
    ASSERT_GT(recorded.size(), ghosted.size());
    for (size_t i = 0; i < ghosted.size(); ++i) {
        ASSERT_EQ(ghosted[i], recorded[i]) << "frame " << i;
        ASSERT_EQ(ghostRings[i], ringsThen[i]) << "frame " << i;
    }
    // The two counts must differ at the end: the ghost keeps its own rings and does not share the
    // player's.
    EXPECT_GT(ghostRings.back(), PlayerMove::shared(p.host->core().engine()).RingCount);
    EXPECT_FALSE(fs::exists(f.path / "settings.store")) << "nothing of the ghost reaches the settings";
}

TEST(StageRuns, ThePlayersGameIsTheSameWithAndWithoutTheGhost) {
    Folder withGhost, without;
    {
        Player p(withGhost.path);
        p.play(true);
    }
    // Both folders start from the same kept run and progress, so the setting is the only
    // difference between the two plays. The first Player is closed by now, so its files are no
    // longer in use.
    fs::copy(withGhost.path / "runs", without.path / "runs");
    fs::copy(withGhost.path / "progress.store", without.path / "progress.store");
    std::string traces[2], stores[2];
    const fs::path folders[2] = {withGhost.path, without.path};
    // Without: the player's "Ghost" setting is off.
    for (int i = 0; i < 2; ++i) {
        Player p(folders[i], true, true);
        p.host->core().settings().setGhost(i == 0);
        bool raced = false;
        p.play(false, [&] { raced = raced || p.runs->ghost(); });
        // Without this the equal traces would prove nothing, as both plays might have gone without
        // a ghost.
        EXPECT_EQ(raced, i == 0);
        // Adds the store's values to the trace, so they are compared along with the events.
        p.trace->writeStore(p.host->core().store());
        traces[i] = p.traceText.str();
        stores[i] = readBytes(folders[i] / "progress.store");
    }
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_EQ(stores[0], stores[1]);
}

TEST(StageRuns, ARunOfAnotherVersionOfTheStageShowsNoGhostAndIsKeptTillANewFinish) {
    Folder f;
    {
        Player p(f.path);
        p.play(false);
    }
    const fs::path file = f.path / "runs" / "Lv1.run";
    RunFile run;
    bool missing = false;
    ASSERT_EQ(readRunFile(file, run, missing), "");
    // Flipping one bit always gives a different fingerprint, while the rest of the run stays
    // valid.
    run.sceneFingerprint ^= 1;
    run.rings = 100000; // more than any finish: only its version lets a new finish replace it
    ASSERT_EQ(writeRunFile(file, run), "");
    const std::string stale = readBytes(file);
    Player p(f.path);
    bool raced = false, keptMeanwhile = true;
    p.play(false, [&] {
        // Checked on each frame of the stage, so a file dropped at the start and written again at
        // the finish would be noticed.
        raced = raced || p.runs->ghost();
        keptMeanwhile = keptMeanwhile && readBytes(file) == stale;
    });
    EXPECT_FALSE(raced);
    EXPECT_TRUE(keptMeanwhile);
    ASSERT_NE(p.runs->newBest(), nullptr) << "a finish in this version replaces the stale run";
    EXPECT_NE(readBytes(file), stale);
}

TEST(StageRuns, SHARERUNAfterANewBestWritesItsRunBesideTheStoreAndAFinishThatIsNoBestOffersNone) {
    Folder f;
    {
        Player p(f.path, true, true);
        p.play(true);
        // Waits at most 1200 frames for the button to appear.
        ASSERT_TRUE(p.runUntilShowing("BtnShare", 60 * 20)) << "SHARE RUN after a first finish";
        ASSERT_TRUE(p.showing("BtnMenu")) << "it comes with the way back to the map";
        ASSERT_TRUE(p.tap("BtnShare"));
        p.host->step();
        const fs::path shared = f.path / "ringdive-Lv1.run";
        RunFile run;
        ASSERT_EQ(decodeRun(readBytes(shared), run), "");
        EXPECT_EQ(run, *p.runs->newBest());
        EXPECT_EQ(readBytes(shared), readBytes(f.path / "runs" / "Lv1.run")) << "the stage's best run, as kept";
        EXPECT_NE(p.traceText.str().find("\"text\":\"Run saved to " + shared.string()), std::string::npos) << "named in a toast";
    }
    // The bot's run is still kept in this folder, so the idle finish, with fewer rings, is no new
    // best.
    Player p(f.path);
    p.play(false);
    ASSERT_EQ(p.runs->newBest(), nullptr);
    EXPECT_FALSE(p.runUntilShowing("BtnShare", 60 * 20)) << "no SHARE RUN for a finish that is no best";
    EXPECT_TRUE(p.showing("BtnMenu"));
}

TEST(StageRuns, ARunsLinkPlaysOnTheWatchingScreenToItsFinishAndRACEITMakesItTheGhostOfItsStage) {
    const RunFile best = botRun();
    ASSERT_GT(best.rings, 0u);
    Folder f;
    Player p(f.path); // a new player: nothing kept, no progress
    ASSERT_TRUE(p.host->core().start("Menu"));
    // An empty string means the link was accepted; otherwise the result is the message for the
    // player.
    EXPECT_EQ(p.runs->watchLink(encodeRunLink(best)), "");
    ASSERT_TRUE(p.runUntil([&] { return p.scene() == "Watch"; }, 5)) << "the menu gives way to the watching screen";
    // Taken once the watching screen is up, so what the menu wrote before it is not blamed on the
    // watched run.
    const auto before = p.host->core().store().snapshot();
    RunDesk::Watched w;
    // Allows ten frames more than the run holds. The call also fills `w`, which the checks below
    // read.
    ASSERT_TRUE(p.runUntil([&] { return p.runs->watched(w) && w.finished; }, best.frames + 10)) << "played to its finish";
    EXPECT_EQ(p.scene(), "Watch");
    EXPECT_EQ(w.rings, static_cast<int32_t>(best.rings)) << "the watched run finishes as it was played";
    // The two escaped bytes are a middle dot in UTF-8. The space after them also ends the escape;
    // a digit there would be read as part of it.
    EXPECT_EQ(p.text("RunLine"), "Stage 1 \xc2\xb7 " + std::to_string(best.rings) + " rings");
    EXPECT_TRUE(p.showing("FinishPanel"));
    EXPECT_EQ(p.text("FinishText"), "Finished with " + std::to_string(best.rings) + " rings");
    EXPECT_EQ(p.host->core().store().snapshot(), before) << "nothing of the watched run reaches the player's store";
    EXPECT_FALSE(fs::exists(f.path / "runs")) << "nor their runs";

    ASSERT_TRUE(p.tap("AgainButton"));
    // Asked again because `w` still holds the finished run from before the tap.
    ASSERT_TRUE(p.runs->watched(w));
    EXPECT_FALSE(w.finished) << "WATCH AGAIN plays it from the start";
    EXPECT_LT(w.rings, static_cast<int32_t>(best.rings));

    ASSERT_TRUE(p.tap("RaceButton"));
    EXPECT_EQ(p.scene(), "Map");
    EXPECT_FALSE(p.runs->watched(w));
    // The tap is tried on each frame until the map takes it.
    ASSERT_TRUE(p.runUntil([&] { return p.host->core().tapButton("Stage1"); }, 60 * 5));
    ASSERT_TRUE(p.runUntil([&] { return p.scene() == "Lv1"; }, 60 * 10)) << "the stage starts as from the map";
    p.host->step();
    ASSERT_NE(p.runs->ghost(), nullptr);
    EXPECT_TRUE(p.runs->racingShared());
    // Compares the whole run, so nothing may be lost between encoding the link and racing it.
    EXPECT_EQ(p.runs->ghost()->run(), best);
    // A run that came by link is called "rival", where the player's own is called "best".
    EXPECT_EQ(p.runs->hud().best, "rival: 0");
}

TEST(StageRuns, ALinkOpenedAtLaunchPlaysOnceTheDailyCheckIsDoneAndNoMenuShowsBeforeIt) {
    const RunFile best = botRun();
    struct Case {
        const char* who;
        int32_t firstPlay, lastDay; ///< the launch date is the 1st: day 0 with a first play behind is a bonus due
        const char* before;         ///< the screen between the launch and the watching one, if any
    };
    for (const Case& c : {Case{"a new player", 0, 0, nullptr}, Case{"a returning player", 1, 1, nullptr},
                          Case{"a player due a bonus", 1, 0, "Bonus"}}) {
        Folder f;
        Player p(f.path);
        p.host->core().store().WriteInt(keys::FristPlay, c.firstPlay);
        p.host->core().store().WriteInt(keys::SaveLastTime, c.lastDay);
        // The link is handed over before any scene starts, as when the game is opened by it.
        ASSERT_EQ(p.runs->watchLink(encodeRunLink(best)), "") << c.who;
        ASSERT_TRUE(p.host->core().start("Launch"));
        // Notes a scene only when it changes, so a menu shown for a single frame would still be in
        // the list.
        std::vector<std::string> shown{p.scene()};
        long frames = 0;
        for (; frames < 60 * 30 && p.scene() != "Watch"; ++frames) {
            // The bonus screen is left by its button once the wheel shows.
            if (p.scene() == "Bonus" && p.showing("BtnBack")) p.tap("BtnBack");
            else p.host->step();
            if (p.scene() != shown.back()) shown.push_back(p.scene());
        }
        const std::vector<std::string> expected =
            c.before ? std::vector<std::string>{"Launch", c.before, "Watch"} : std::vector<std::string>{"Launch", "Watch"};
        EXPECT_EQ(shown, expected) << c.who;
        if (!c.before) {
            EXPECT_LE(frames, 3) << c.who << ": the launch screen's wait is not sat out";
        }
        EXPECT_EQ(p.host->core().store().ReadInt(keys::DaySUM), 1) << c.who << ": the visit is counted";
        // Only the visit that goes through the bonus moves the stored day, from 0 to 1; the other
        // two keep what they had.
        EXPECT_EQ(p.host->core().store().ReadInt(keys::SaveLastTime), c.before ? 1 : c.lastDay) << c.who;
        RunDesk::Watched w;
        EXPECT_TRUE(p.runs->watched(w) && w.stage == 1) << c.who;
    }
}

TEST(StageRuns, ALinkThatCannotBePlayedSaysSoAndTheGameGoesOn) {
    const RunFile best = botRun();
    RunFile otherVersion = best;
    // Still carries the fingerprint of stage 1, which does not match stage 4.
    otherVersion.stage = "Lv4";
    RunFile otherGame = best;
    otherGame.stage = "Lv99";
    std::string damaged = encodeRunLink(best);
    // Always changes the middle character: an 'A' becomes 'B', anything else becomes 'A'.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string link;
        const char* says;
    };
    // The first two links are intact and refused for what they hold; the other three, one
    // character changed, cut to 40 characters and empty, cannot be decoded and share one message.
    for (const Case& c : {Case{encodeRunLink(otherVersion), "This run was made in another version of stage 4"},
                          Case{encodeRunLink(otherGame), "This run is of a stage this game does not have (Lv99)"},
                          Case{damaged, "This run link is damaged, so it cannot be played"},
                          Case{encodeRunLink(best).substr(0, 40), "This run link is damaged, so it cannot be played"},
                          Case{"", "This run link is damaged, so it cannot be played"}}) {
        Folder f;
        Player p(f.path, true, true);
        ASSERT_TRUE(p.host->core().start("Menu"));
        EXPECT_EQ(p.runs->watchLink(c.link), c.says);
        // A second of frames, so a scene change that comes late would show.
        p.host->steps(60);
        EXPECT_EQ(p.scene(), "Menu") << c.says;
        EXPECT_NE(p.traceText.str().find(std::string("\"toast\",\"text\":\"") + c.says), std::string::npos) << c.says;
    }
}

} // namespace
} // namespace rd
