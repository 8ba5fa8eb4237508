// The simulation runner fed what a clumsy user or an attacker might give it: data files the parser
// cannot hold, a store path that is not a file, a store that cannot be saved, a folder as a script.
// Each gives one clear line and a failing exit status, never a crash and never a silent success.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/run_lib/run_support.hpp"
#include "apps/run_lib/sim_runner.hpp"

namespace rd {
namespace {

using ::testing::HasSubstr;

// What one run leaves behind. The streams are kept apart so a test can pin a message to stderr;
// where `--trace -` sends the trace to stdout, tests search both joined.
struct SimResult {
    int status;
    std::string out, err;
};

// Calls the runner inside this process, with string streams in place of the console, so a crash or
// a hang in it takes the whole test program along. Runs that might block go through runWithin
// instead.
SimResult run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    SimResult r;
    r.status = sim::runSimulation(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The file's exact bytes. A file that cannot be opened gives an empty string, not an error.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One JSON value per line. A malformed line makes parse throw, which fails the test; a missing
// file gives an empty list, so callers must check that they found something.
std::vector<nlohmann::json> traceLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Gives each test a fresh folder of its own for stores, traces, scripts and spoiled data, and
// removes it afterwards.
class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/rd-bad-input-XXXXXX";
        // A fatal failure here skips the test body, so no test goes on to build paths from an
        // empty m_dir.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    // remove_all deletes a symbolic link itself rather than what it points to, and does not open
    // FIFOs, so whatever the tests leave here can go this way.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    /// A copy of the game's data to spoil.
    std::filesystem::path dataCopy() {
        const std::filesystem::path data = m_dir / "data";
        std::filesystem::create_directories(data);
        for (const char* part : {"scenes", "assets", "config"})
            std::filesystem::copy(std::filesystem::path(RD_SOURCE_DIR) / part, data / part,
                                  std::filesystem::copy_options::recursive);
        return data;
    }

    std::filesystem::path m_dir;
};

TEST_F(BadInputTest, ANumberTooLargeForADoubleInAnyDataFileIsOneErrorAndExitOne) {
    for (const char* file : {"scenes/Lv1.json", "scenes/scene_list.json", "assets/assets.json"}) {
        SCOPED_TRACE(file);
        // dataCopy copies without an overwrite option, so a second copy over the first would
        // throw. Starting anew also ensures that only this round's file is spoiled.
        std::filesystem::remove_all(m_dir / "data");
        const std::filesystem::path data = dataCopy();
        std::ofstream(data / file, std::ios::trunc) << "1e309";
        SimResult r = run({"--data", data.string(), "--scene", "Lv1", "--frames", "5", "--trace", "-"});
        EXPECT_EQ(r.status, 1);
        EXPECT_THAT(r.err + r.out, HasSubstr(std::string(file) + ": line 1, column 1: the number 1e309 is too large"));
    }
}

TEST_F(BadInputTest, ABadSceneLoadedMidGameIsReportedTheRunningSceneGoesOnAndTheRunFails) {
    const std::filesystem::path data = dataCopy();
    // The bad number's column follows from this text: `{"scene": "Score", "objects": [` is 31
    // characters long, so 1e309 starts at column 32.
    std::ofstream(data / "scenes/Score.json", std::ios::trunc) << R"({"scene": "Score", "objects": [1e309]})";
    const std::filesystem::path trace = m_dir / "trace.jsonl";
    SimResult r = run({"--data", data.string(), "--scene", "Lv1", "--bot", "--seconds", "60", "--until-scene", "Score",
                 "--date", "2026-12-23", "--trace", trace.string()});
    EXPECT_EQ(r.status, 1) << "the run is over, but it did not play what was asked";
    EXPECT_THAT(r.err, HasSubstr("ringdive-sim: scenes/Score.json: line 1, column 32: the number 1e309 is too large"));
    EXPECT_THAT(r.err, HasSubstr("ringdive-sim: a scene could not be loaded: scenes/Score.json: line 1"));
    bool told = false;
    std::string lastScene;
    for (const auto& l : traceLines(trace)) {
        if (l["event"] == "log" && l["text"].get<std::string>().find("Score.json: line 1, column 32: the number "
                                                                      "1e309 is too large") != std::string::npos)
            told = true;
        // Each scene event overwrites the one before, so after the loop this holds the last scene
        // the run entered.
        if (l["event"] == "scene") lastScene = l["name"];
    }
    EXPECT_TRUE(told) << "the stage's load of the results screen is refused in one log line";
    EXPECT_EQ(lastScene, "Lv1") << "the stage stays";
}

TEST_F(BadInputTest, TheConsoleSaysWhatWentWrongWithTheSceneTheScriptOrTheSceneToStopAt) {
    const std::filesystem::path data = dataCopy();
    // "Lv1" is two characters shorter than "Score", so the same text puts the number at column 30
    // here, not 32.
    std::ofstream(data / "scenes/Lv1.json", std::ios::trunc) << R"({"scene": "Lv1", "objects": [1e309]})";
    const SimResult first = run({"--data", data.string(), "--scene", "Lv1", "--frames", "5"});
    EXPECT_EQ(first.status, 1);
    EXPECT_THAT(first.err, HasSubstr("ringdive-sim: the game could not start in 'Lv1': scenes/Lv1.json: line 1, column 30"));

    // A misspelt scene name is a wrong argument and gives status 2, while the scene that could not
    // be loaded above gave 1.
    const SimResult until = run({"--scene", "Lv1", "--frames", "5", "--until-scene", "Scroe"});
    EXPECT_EQ(until.status, 2);
    EXPECT_THAT(until.err, HasSubstr("--until-scene Scroe is no scene of the game; the scenes are "));
    // The commas on both sides make this match the whole name inside the list, not a part of a
    // longer name.
    EXPECT_THAT(until.err, HasSubstr(", Score,"));

    const std::filesystem::path script = m_dir / "taps.script";
    std::ofstream(script) << "# a tap on nothing\n\nat 3 tap NoSuchButton\n";
    const SimResult tap = run({"--scene", "Lv1", "--frames", "5", "--script", script.string()});
    EXPECT_THAT(tap.err, HasSubstr("script line 3: no usable button 'NoSuchButton'"));
}

TEST_F(BadInputTest, AFailedLastSaveIsToldOnTheConsoleInTheTraceAndByTheExitStatus) {
    // A store whose folder is a regular file: every save fails, the last one after the last frame.
    std::ofstream(m_dir / "file") << "not a folder";
    // A path that goes through a regular file cannot be opened by any user, root included, which
    // taking away a folder's permissions would not guarantee.
    const std::filesystem::path store = m_dir / "file" / "progress.store";
    const std::filesystem::path trace = m_dir / "trace.jsonl";
    SimResult r = run({"--scene", "Lv1", "--frames", "0", "--set", "Foo=1", "--store", store.string(), "--trace",
                 trace.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("cannot save " + store.string()));
    EXPECT_THAT(r.err, HasSubstr("progress was not saved"));
    const auto lines = traceLines(trace);
    ASSERT_FALSE(lines.empty());
    bool inTrace = false;
    for (const auto& l : lines)
        if (l["event"] == "log" && l["text"].get<std::string>().find("cannot save") != std::string::npos) inTrace = true;
    EXPECT_TRUE(inTrace);
}

TEST_F(BadInputTest, AFifoOrAFolderAsTheStoreIsRefusedAtOnceAndLeftAlone) {
    const std::filesystem::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SimResult r = run({"--scene", "Lv1", "--frames", "5", "--store", fifo.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("cannot use the store: " + fifo.string() + " is a FIFO"));
    // A save that replaced the path with a new file would leave a regular file here.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    SimResult folder = run({"--scene", "Lv1", "--frames", "5", "--store", m_dir.string()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_THAT(folder.err, HasSubstr(m_dir.string() + " is a folder"));
}

/// Runs the runner on another thread; a run that is not over within the deadline has blocked.
SimResult runWithin(const std::vector<std::string>& args, std::chrono::seconds deadline) {
    // The thread gets its own copy of the arguments. A future from std::async waits for its thread
    // when destroyed, so a blocked run cannot just be abandoned: it has to be unblocked before
    // this function can return.
    auto done = std::async(std::launch::async, [args] { return run(args); });
    if (done.wait_for(deadline) != std::future_status::ready) {
        ADD_FAILURE() << "blocked";
        // Nothing can unblock a read on a FIFO with no writer from here but a writer: open one.
        for (const std::string& a : args)
            if (std::filesystem::is_fifo(a)) std::ofstream(a) << "";
        return done.get();
    }
    return done.get();
}

TEST_F(BadInputTest, AScriptOrADataFileThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    const std::filesystem::path fifo = m_dir / "fifo", sparse = m_dir / "huge.script";
    // Opening a FIFO to read waits until someone opens it to write, so a runner that opened this
    // path without checking its kind would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A sparse file: a gigabyte long, taking no disk, and never read.
    ASSERT_EQ(::truncate((std::ofstream(sparse), sparse).c_str(), off_t{1} << 30), 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {{"--script", m_dir.string()}, 2, m_dir.string() + ": is a folder, not a script file"},
        {{"--script", fifo.string()}, 2, fifo.string() + ": is a FIFO, not a script file"},
        {{"--script", sparse.string()}, 2, "1073741824 bytes, larger than the 67108864 a script file may hold"},
        {{"--script", ""}, 2, "--script needs a PATH, not an empty text"},
        {{"--store", ""}, 2, "--store needs a PATH, not an empty text"},
        {{"--data", ""}, 2, "--data needs a PATH, not an empty text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> args = {"--scene", "Lv1", "--frames", "5"};
        // Each case adds its own option to a run of five frames, so a case that is wrongly
        // accepted still ends soon and fails on its status.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const SimResult r = runWithin(args, std::chrono::seconds(10));
        EXPECT_EQ(r.status, c.status);
        EXPECT_THAT(r.err, HasSubstr(c.says));
    }
    for (const char* file : {"scenes/scene_list.json", "assets/assets.json", "config/ads.json"}) {
        SCOPED_TRACE(file);
        std::filesystem::remove_all(m_dir / "data");
        const std::filesystem::path data = dataCopy();
        // mkfifo fails if the path exists, so the copied file has to go first.
        std::filesystem::remove(data / file);
        ASSERT_EQ(::mkfifo((data / file).c_str(), 0600), 0);
        const SimResult r = runWithin({"--data", data.string(), "--scene", "Lv1", "--frames", "5", "--trace", "-"},
                                      std::chrono::seconds(10));
        EXPECT_THAT(r.err + r.out, HasSubstr(std::string(file) + ": is a FIFO, not a data file"));
        // The ad identifiers are no reason to stop the game: without them it runs without ads.
        EXPECT_EQ(r.status, std::string(file) == "config/ads.json" ? 0 : 1);
    }
}

TEST_F(BadInputTest, ATraceOntoTheStoreOrItsFilesAndAStoreNamedAsTheSettingsAreRefusedBeforeAnythingIsOpened) {
    const std::filesystem::path store = m_dir / "progress.store";
    ASSERT_EQ(run({"--store", store.string(), "--set", "Kept=1", "--frames", "1"}).status, 0);
    ASSERT_EQ(run({"--store", store.string(), "--set", "Kept=2", "--frames", "1"}).status, 0); // a backup too
    // Taken after both setup runs, so that the refused runs below can be compared with them byte
    // by byte.
    const std::string before = readAll(store), backupBefore = readAll(store.string() + ".bak");
    std::filesystem::create_symlink(store, m_dir / "link.jsonl");
    struct Case {
        std::filesystem::path trace;
        const char* role;
    };
    const Case cases[] = {
        {store, "the store"},
        {m_dir / "sub" / ".." / "progress.store", "the store"},
        {m_dir / "link.jsonl", "the store"},
        {store.string() + ".bak", "the store's backup"},
        {store.string() + ".lock", "the store's lock file"},
        {store.string() + ".tmp-a1B2c3", "the store's temporary file"},
        {m_dir / "settings.store", "the settings file beside it"},
    };
    // The case that goes through `sub/..` names the store only if `sub` exists, since the system
    // looks up each folder on the way. The table above merely builds path text, so making the
    // folder here is early enough.
    std::filesystem::create_directories(m_dir / "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const SimResult r = run({"--store", store.string(), "--frames", "1", "--trace", c.trace.string()});
        EXPECT_EQ(r.status, 2);
        // The message must repeat the trace path as it was typed, not the file it resolves to: the
        // link's case names link.jsonl and still calls it the store.
        EXPECT_THAT(r.err, HasSubstr("--trace " + c.trace.string() + " is " + c.role + " (the store is " +
                                     store.string() + "); give another path"));
    }
    EXPECT_EQ(readAll(store), before);
    EXPECT_EQ(readAll(store.string() + ".bak"), backupBefore);

    // This name belongs to the settings file that sits in the store's own folder, so a store of
    // that name would be the same file.
    const SimResult settings = run({"--store", (m_dir / "settings.store").string(), "--frames", "1"});
    EXPECT_EQ(settings.status, 2);
    EXPECT_THAT(settings.err, HasSubstr("a store cannot be named settings.store"));
}

TEST(ThrowawayStoreFolder, IsMadeFreshForThisUserAloneAndRemovedWithItsFiles) {
    std::filesystem::path made;
    {
        // Both live at once, so equal paths would mean two runs sharing one folder.
        sim::TempFolder a, b;
        ASSERT_FALSE(a.path().empty()) << a.error();
        EXPECT_NE(a.path(), b.path());
        // Copied out because the object is gone by the time the path is checked after the block.
        made = a.path();
        struct stat info {};
        // lstat describes the path itself; stat would follow a link and report the folder behind
        // it.
        ASSERT_EQ(::lstat(made.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << "a folder, not a link to one";
        EXPECT_EQ(info.st_mode & 0777, 0700u) << "nobody else may look in or put things there";
        // With a file inside, the folder can only be removed along with its contents, which is
        // what the check after the block relies on.
        std::ofstream(made / "progress.store") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

} // namespace
} // namespace rd
