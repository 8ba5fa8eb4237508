// A saving process killed at any instant must leave a store that opens whole: every key from one save,
// and no older than the last save the process saw complete.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <random>
#include <string_view>

#include "game/progress/keys.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd {
namespace {

// Every save writes one generation number under all of these, so a torn or mixed file shows as unequal values.
constexpr std::array<std::string_view, 8> kKeys = {
    keys::RingSaveOld, keys::AllSaveGreenRings, keys::Star[0], keys::Star[18],
    keys::GRings1000,  keys::USESkin,           "key with space", "line\nbreak",
};
constexpr int32_t kLoadProblem = -1;

[[noreturn]] void saveForever(const std::filesystem::path& path, int pipeOut) {
    auto tell = [pipeOut](int32_t v) { (void)!::write(pipeOut, &v, sizeof v); };
    PrefStore store(PrefStoreOptions{path, [&](std::string_view) { tell(kLoadProblem); }});
    for (int32_t generation = store.ReadInt(kKeys[0]) + 1;; ++generation) {
        for (std::string_view key : kKeys) store.WriteInt(key, generation);
        store.flush();
        if (generation % 3 == 0) {
            store.waitIdle();
            tell(generation);
        }
    }
}

using PrefStoreCrashTest = test::StoreFolder;

TEST_F(PrefStoreCrashTest, KilledWhileSavingLeavesAWholeStoreHundredsOfTimes) {
    constexpr int kRuns = 300;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterMicros(0, 8000);
    int32_t floor = 0; // the store may never fall below a generation known to be saved
    int runsThatSaved = 0;

    for (int run = 0; run < kRuns; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(m_path, fds[1]);
        }
        ::close(fds[1]);
        int32_t told = 0;
        bool saved = false;
        auto takeTold = [&] {
            ASSERT_NE(told, kLoadProblem) << "the child found a damaged store in run " << run;
            ASSERT_GE(told, floor);
            floor = told;
            saved = true;
        };
        // Every other run waits for the child's first completed save before the random delay, so a busy
        // machine (where a child may not even finish opening within the delay) still kills mid-save often.
        if (run % 2 == 1 && ::read(fds[0], &told, sizeof told) == sizeof told) takeTold();
        ::usleep(static_cast<useconds_t>(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run;

        while (::read(fds[0], &told, sizeof told) == sizeof told) takeTold();
        ASSERT_FALSE(HasFatalFailure());
        ::close(fds[0]);
        runsThatSaved += saved;

        std::vector<std::string> reports;
        PrefStore reopened(PrefStoreOptions{m_path, [&](std::string_view line) { reports.emplace_back(line); }});
        ASSERT_TRUE(reports.empty()) << "run " << run << ": " << reports.front();
        const int32_t generation = reopened.ReadInt(kKeys[0]);
        ASSERT_GE(generation, floor) << "run " << run << " lost a completed save";
        for (std::string_view key : kKeys)
            ASSERT_EQ(reopened.ReadInt(key), generation) << "run " << run << " key " << key;
        ASSERT_EQ(reopened.snapshot().size(), generation == 0 ? 0 : kKeys.size()) << "run " << run;
        floor = generation;
    }
    EXPECT_GT(runsThatSaved, kRuns / 10) << "too few runs got as far as a completed save to test anything";
    for (const std::string& name : files()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

} // namespace
} // namespace rd
