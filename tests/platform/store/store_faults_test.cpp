// The store when the disk lets it down: every system call of a save failed in turn with EIO and ENOSPC,
// once and from then on; a save that fails is retried on later frames; a folder sync that fails after
// the rename is a saved file; and files the store must never touch (a FIFO, a device, a folder).

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <future>

#include "platform/store/detail/store_format.hpp"
#include "tests/platform/store/faulty_file_ops.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::array<std::string_view, 4> kKeys = {"RingSaveOld", "AllSaveGreenRings", "Star1", "USESkin"};

class StoreFaultsTest : public test::StoreFolder {
protected:
    std::unique_ptr<PrefStore> openFaulty() {
        return std::make_unique<PrefStore>(PrefStoreOptions{
            m_path, [this](std::string_view line) { m_reports.emplace_back(line); }, &m_ops});
    }
    static void writeGeneration(PrefStore& store, int32_t g) {
        for (std::string_view key : kKeys) store.WriteInt(key, g);
    }
    /// Frames as the engine runs them, each ended by the store's end-of-frame step, waiting for the disk.
    static void frames(PrefStore& store, int count) {
        for (int i = 0; i < count; ++i) {
            store.endFrame();
            store.waitIdle();
        }
    }
    /// What a fresh start would load from a copy of the folder now, with every key checked to be from one save.
    int32_t generationOnDisk(std::vector<std::string>& reports) {
        const std::filesystem::path copy = m_folder.string() + "-copy";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(m_folder, copy);
        PrefStore reopened(PrefStoreOptions{copy / m_path.filename(),
                                            [&](std::string_view line) { reports.emplace_back(line); }});
        const int32_t g = reopened.ReadInt(kKeys[0]);
        for (std::string_view key : kKeys) EXPECT_EQ(reopened.ReadInt(key), g) << "a torn store: " << key;
        std::filesystem::remove_all(copy);
        return g;
    }

    test::FaultyFileOps m_ops;
};

TEST_F(StoreFaultsTest, EveryCallOfASaveFailingWithEioOrEnospcOnceOrFromThenOnLosesNothingThatWasSaved) {
    constexpr int32_t kLast = 4;
    // Count the system calls of three saves on a clean disk: each is a save point to fail at.
    int savePoints = 0;
    {
        auto store = openFaulty();
        writeGeneration(*store, 1);
        store->flush();
        store->waitIdle();
        m_ops.arm(-1, 0, false);
        for (int32_t g = 2; g <= kLast; ++g) {
            writeGeneration(*store, g);
            store->flush();
            store->waitIdle();
        }
        savePoints = m_ops.calls();
    }
    ASSERT_GE(savePoints, 3 * 7) << "create, write, fsync, close, two renames and a folder sync per save";

    int faultsTried = 0;
    for (int at = 0; at < savePoints; ++at)
        for (int err : {EIO, ENOSPC})
            for (bool fromThenOn : {false, true}) {
                SCOPED_TRACE("call " + std::to_string(at) + (err == EIO ? " EIO" : " ENOSPC") +
                             (fromThenOn ? " from then on" : " once"));
                std::filesystem::remove_all(m_folder);
                std::filesystem::create_directories(m_folder);
                m_reports.clear();
                m_ops.disarm();
                auto store = openFaulty();
                writeGeneration(*store, 1);
                store->flush();
                store->waitIdle();
                ASSERT_EQ(store->filesWritten(), 1u);

                m_ops.arm(at, err, fromThenOn);
                int32_t claimed = 1;
                for (int32_t g = 2; g <= kLast; ++g) {
                    const uint64_t before = store->filesWritten();
                    writeGeneration(*store, g);
                    store->flush();
                    store->waitIdle();
                    if (store->filesWritten() > before) claimed = g;
                    // The game goes on: every value is served from memory whatever the disk did.
                    for (std::string_view key : kKeys) ASSERT_EQ(store->ReadInt(key), g);
                }
                const bool fired = m_ops.firedThatMatter() > 0;
                ++faultsTried;

                std::vector<std::string> loadReports;
                const int32_t onDisk = generationOnDisk(loadReports);
                EXPECT_THAT(loadReports, IsEmpty()) << "the last good store stays whole";
                EXPECT_GE(onDisk, claimed) << "a save counted as written is on the disk";
                if (fired) {
                    ASSERT_FALSE(m_reports.empty()) << "a failed call is reported";
                    EXPECT_THAT(m_reports[0], HasSubstr(m_path.string()));
                }
                if (fromThenOn && claimed < kLast) {
                    EXPECT_FALSE(store->problem().empty()) << "still failing, and it says so";
                }

                // The disk comes back: later frames save what is held without another write.
                m_ops.disarm();
                frames(*store, 40);
                EXPECT_EQ(store->problem(), "");
                store.reset();
                std::vector<std::string> finalReports;
                EXPECT_EQ(generationOnDisk(finalReports), kLast);
                for (const std::string& name : files())
                    EXPECT_THAT(name, ::testing::AnyOf("progress.store", "progress.store.bak")) << "no leftovers";
            }
    std::printf("[ figures  ] %d save points, %d faults tried, nothing lost\n", savePoints, faultsTried);
    RecordProperty("save_points", savePoints);
    RecordProperty("faults_tried", faultsTried);
}

TEST_F(StoreFaultsTest, AFailedSaveIsRetriedOnLaterFramesWithoutAnotherWriteAndSpacedOut) {
    auto store = openFaulty();
    store->WriteInt("RingSaveOld", 1);
    frames(*store, 1);
    m_ops.arm(0, ENOSPC, true);
    store->WriteInt("RingSaveOld", 2);
    frames(*store, 1);
    ASSERT_FALSE(store->problem().empty());
    EXPECT_THAT(m_reports, Contains(AllOf(HasSubstr("cannot save"), HasSubstr("No space left on device"),
                                         HasSubstr("retried on later frames"))));

    // A full disk is not hammered once a frame: an hour at 60 frames a second makes a few dozen attempts.
    const int callsBefore = m_ops.calls();
    frames(*store, 4000);
    const int attempts = m_ops.calls() - callsBefore;
    EXPECT_GT(attempts, 0);
    EXPECT_LT(attempts, 12 * 3) << "at most a few calls per attempt, a handful of attempts";

    m_ops.disarm();
    frames(*store, 1921);
    EXPECT_EQ(store->problem(), "");
    EXPECT_EQ(PrefStore(PrefStoreOptions{m_path, {}}).ReadInt("RingSaveOld"), 2) << "saved with no new write";
    EXPECT_THAT(m_reports, Contains(HasSubstr("saved " + m_path.string() + " again after")));
}

TEST_F(StoreFaultsTest, AFolderSyncFailingAfterTheRenameIsASavedFileWithAWarningAndIsNotRewritten) {
    auto store = openFaulty();
    store->WriteInt("RingSaveOld", 1);
    frames(*store, 1);
    // The calls of one save end with the folder's fsync and the close of the folder.
    m_ops.arm(-1, 0, false);
    store->WriteInt("RingSaveOld", 2);
    frames(*store, 1);
    const int perSave = m_ops.calls();
    m_ops.arm(perSave - 2, EIO, false);
    store->WriteInt("RingSaveOld", 3);
    frames(*store, 1);
    ASSERT_EQ(m_ops.fired(), 1);
    EXPECT_EQ(store->problem(), "") << "the file was replaced";
    EXPECT_EQ(store->filesWritten(), 3u);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_THAT(m_reports[0], AllOf(HasSubstr("saved " + m_path.string() + " but could not make it durable"),
                                    HasSubstr("fsync folder"), HasSubstr("power loss")));
    EXPECT_THAT(m_reports[0], ::testing::Not(HasSubstr("last good file is kept")));
    const int callsAfter = m_ops.calls();
    frames(*store, 100);
    EXPECT_EQ(m_ops.calls(), callsAfter) << "nothing new, nothing written";
    EXPECT_EQ(PrefStore(PrefStoreOptions{m_path, {}}).ReadInt("RingSaveOld"), 3);
}

struct Squatter {
    const char* what;
    const char* where; ///< "" the store file itself, else a suffix of it
    std::function<void(const std::filesystem::path&)> make;
    const char* words;
};

void makeFifo(const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }
void makeDevice(const std::filesystem::path& p) {
    // The null device's numbers, made in the test's own folder: renaming it would harm nothing.
    if (::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device node here";
}
void makeFolder(const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }

mode_t kindAt(const std::filesystem::path& p) {
    struct stat info {};
    return ::lstat(p.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

TEST_F(StoreFaultsTest, AFifoADeviceOrAFolderAtTheStorePathIsRefusedNeverOpenedForWritingOrRenamed) {
    const Squatter cases[] = {
        {"FIFO", "", makeFifo, "a FIFO"},
        {"device", "", makeDevice, "a character device"},
        {"folder", "", makeFolder, "a folder"},
        {"FIFO as the backup", ".bak", makeFifo, "a FIFO"},
        {"device as the backup", ".bak", makeDevice, "a character device"},
    };
    for (const Squatter& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_reports.clear();
        const std::filesystem::path squatted = std::filesystem::path(m_path) += c.where;
        if (std::string(c.where) == ".bak") {
            // A good store beside it, so the next save would move the store file onto the backup's name.
            PrefStore(PrefStoreOptions{m_path, {}}).WriteInt("RingSaveOld", 1);
        }
        c.make(squatted);
        if (::testing::Test::IsSkipped()) return;
        const mode_t kind = kindAt(squatted);

        // Opening must not block on a FIFO: it runs on another thread with a deadline.
        auto opened = std::async(std::launch::async, [&] {
            auto store = open();
            store->WriteInt("RingSaveOld", 7);
            store->flush();
            store->waitIdle();
            EXPECT_EQ(store->ReadInt("RingSaveOld"), 7) << "the game goes on in memory";
            return store->problem();
        });
        ASSERT_EQ(opened.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "blocked";
        const std::string problem = opened.get();
        EXPECT_THAT(problem, HasSubstr(c.words));
        EXPECT_THAT(m_reports, Contains(AllOf(HasSubstr(squatted.string()), HasSubstr(c.words))));
        EXPECT_EQ(kindAt(squatted), kind) << "left where it was, as it was";
        for (const std::string& name : files()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    }
}

TEST_F(StoreFaultsTest, StoresBeyondTheLimitsAreKeptAsideAndKeysBeyondThemAreRefused) {
    // A well-formed file of more keys than a store may hold is not loaded (it would cost seconds at
    // start and on every save), but kept for inspection, as a damaged file is.
    std::string payload;
    for (uint32_t i = 0; i <= kMaxStoreKeys; ++i) appendStoreEntry(payload, "k" + std::to_string(i), 1);
    std::string bytes;
    encodeStoreFile(bytes, payload, kMaxStoreKeys + 1);
    test::writeBytes(m_path, bytes);
    {
        auto store = open();
        EXPECT_EQ(store->ReadInt("k1"), 0);
        ASSERT_FALSE(m_reports.empty());
        EXPECT_THAT(m_reports[0], AllOf(HasSubstr("holds 4097 keys, more than the 4096 allowed"),
                                        HasSubstr("kept as " + m_path.string() + ".damaged-1")));
    }
    EXPECT_EQ(test::readBytes(std::filesystem::path(m_path) += ".damaged-1"), bytes);

    // A file larger than any store can be is not even read.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    m_reports.clear();
    test::writeBytes(m_path, "RDPS" + std::string(kMaxStoreFileBytes, 'x'));
    {
        auto store = open();
        ASSERT_FALSE(m_reports.empty());
        EXPECT_THAT(m_reports[0], AllOf(HasSubstr("a store file may hold"), HasSubstr("kept as")));
    }

    m_reports.clear();
    auto store = open();
    store->WriteInt(std::string(kMaxStoreKeyBytes + 1, 'k'), 5);
    store->WriteInt(std::string(kMaxStoreKeyBytes + 2, 'k'), 5);
    EXPECT_EQ(store->ReadInt(std::string(kMaxStoreKeyBytes + 1, 'k')), 0) << "not claimed stored";
    ASSERT_EQ(m_reports.size(), 1u) << "told once";
    EXPECT_THAT(m_reports[0], HasSubstr("not stored: a store holds at most 4096 keys of at most 1024 bytes"));
    for (uint32_t i = 0; i < kMaxStoreKeys; ++i) store->WriteInt("k" + std::to_string(i), 1);
    store->WriteInt("one too many", 1);
    EXPECT_EQ(store->ReadInt("one too many"), 0);
    EXPECT_EQ(store->ReadInt("k4095"), 1);
}

} // namespace
} // namespace rd
