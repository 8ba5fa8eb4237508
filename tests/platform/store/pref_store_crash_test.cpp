// A saving process killed at any instant must leave a store that opens whole: every key from one save,
// and no older than the last save the process saw complete. Two processes start on the store at once,
// as a double click on the game's icon starts them: one holds the store's lock and saves, the other is
// refused before it reads anything.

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
#include "platform/store/store_lock.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd {
namespace {

// Every save writes one generation number under all of these, so a torn or mixed file shows as unequal values.
constexpr std::array<std::string_view, 8> kKeys = {
    keys::RingSaveOld, keys::AllSaveGreenRings, keys::Star[0], keys::Star[18],
    keys::GRings1000,  keys::USESkin,           "key with space", "line\nbreak",
};
constexpr int32_t kLoadProblem = -1;
constexpr int32_t kHeld = -2;
constexpr int32_t kRefused = -3;

struct Told {
    int32_t who; ///< which of the two racers
    int32_t value;
};

[[noreturn]] void saveForever(const std::filesystem::path& path, int pipeOut, int32_t who) {
    // One write of 8 bytes is never interleaved with the other racer's in the shared pipe.
    auto tell = [pipeOut, who](int32_t v) {
        const Told t{who, v};
        (void)!::write(pipeOut, &t, sizeof t);
    };
    StoreLock lock;
    const StoreLock::Outcome locked = lock.take(path);
    tell(locked == StoreLock::Outcome::Held ? kHeld : kRefused);
    if (locked != StoreLock::Outcome::Held) ::_exit(0);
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

TEST_F(PrefStoreCrashTest, TwoProcessesRacingForOneStoreOneRefusedTheOtherKilledWhileSavingLeaveItWholeHundredsOfTimes) {
    constexpr int kRuns = 300;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterMicros(0, 8000);
    int32_t floor = 0; // the store may never fall below a generation known to be saved
    int runsThatSaved = 0, runsRefused = 0;

    for (int run = 0; run < kRuns; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Both racers share one process group and die by one kill of the group, as a machine going down
        // takes both: killed one after the other, a racer that was still starting could take the lock
        // the first had just lost with its life, and the test would see two holders where there never
        // were two at once.
        pid_t racers[2];
        for (int32_t who = 0; who < 2; ++who) {
            racers[who] = ::fork();
            ASSERT_GE(racers[who], 0);
            if (racers[who] == 0) {
                ::setpgid(0, who == 0 ? 0 : racers[0]);
                ::close(fds[0]);
                saveForever(m_path, fds[1], who);
            }
            // Also from here, so the group is whole before the kill whichever side runs first (a racer
            // that has ended is still a member until it is waited for).
            ::setpgid(racers[who], racers[0]);
        }
        ::close(fds[1]);
        Told told{};
        bool saved = false;
        int held = 0, refused = 0;
        auto take = [&] {
            if (told.value == kHeld) return void(++held);
            if (told.value == kRefused) return void(++refused);
            ASSERT_NE(told.value, kLoadProblem) << "a racer found a damaged store in run " << run;
            ASSERT_GE(told.value, floor);
            floor = told.value;
            saved = true;
        };
        auto readTold = [&] { return ::read(fds[0], &told, sizeof told) == sizeof told; };
        // Every other run waits for the first completed save before the random delay, so a busy machine
        // (where a racer may not even finish opening within the delay) still kills mid-save often.
        if (run % 2 == 1)
            while (!saved && readTold()) {
                take();
                ASSERT_FALSE(HasFatalFailure());
            }
        ::usleep(static_cast<useconds_t>(killAfterMicros(random)));
        ::kill(-racers[0], SIGKILL);
        for (pid_t racer : racers) {
            int status = 0;
            ASSERT_EQ(::waitpid(racer, &status, 0), racer);
            ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "run " << run;
        }

        while (readTold()) take();
        ASSERT_FALSE(HasFatalFailure());
        ::close(fds[0]);
        ASSERT_LE(held, 1) << "two processes held one store in run " << run;
        if (held + refused == 2) {
            ASSERT_EQ(refused, 1) << "run " << run;
        }
        runsThatSaved += saved;
        runsRefused += refused;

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
    EXPECT_GT(runsRefused, kRuns / 2) << "too few runs had the second racer refused to test the lock";
    for (const std::string& name : files()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

} // namespace
} // namespace rd
