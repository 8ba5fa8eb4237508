/*
 * Exercises PrefStore through its public calls: values go in through WriteInt, reach the disk
 * through flush or the destructor, and are checked by reading them back or by opening a second
 * store on the same path. Most tests build on StoreFolder, whose open() reads m_path at the moment
 * of the call and gathers reports in m_reports. A store saves in the background unless writeInline
 * is set, so tests call waitIdle or destroy the store before they look at its files. The damage
 * tests overwrite or rename those files between two openings, and the last test checks only how
 * the default path is chosen.
 */
#include "platform/store/pref_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <optional>

#include "game/progress/keys.hpp"
#include "platform/store/detail/store_format.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;
using Entries = std::vector<std::pair<std::string, int32_t>>;
using test::readBytes;
using test::writeBytes;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Keys the format must carry unchanged: empty, spaces, line breaks, bytes above 127, control bytes, long.
const Entries kAwkwardEntries = {
    {"", 1},
    {"with space", -1},
    {"line\nbreak\r\n", kMax},
    {"\xc3\xbcnic\xc3\xb6" "de", kMin},
    {"\x01\x7f\xff", 42},
    {std::string(1000, 'k'), 7},
    {"Tsilver", 2},
    {"TSilver", 3},
};

// Snapshots are compared element by element in key order, so the expected list has to be sorted
// first. std::string orders bytes as unsigned values, which puts the empty key first and the key
// starting with \xc3 last.
Entries sorted(Entries entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
}

using PrefStoreTest = test::StoreFolder;

TEST_F(PrefStoreTest, FreshStoreReadsZeroForEveryKey) {
    PrefStore memoryOnly(PrefStoreOptions{});
    auto onDisk = open();
    for (std::string_view key : keys::All) {
        EXPECT_EQ(memoryOnly.ReadInt(key), 0) << key;
        EXPECT_EQ(onDisk->ReadInt(key), 0) << key;
    }
    EXPECT_THAT(onDisk->snapshot(), IsEmpty());
    EXPECT_FALSE(onDisk->dirty());
    EXPECT_THAT(m_reports, IsEmpty());
}

TEST_F(PrefStoreTest, WritesReadBackAndClearAllRemovesEveryKey) {
    PrefStore store(PrefStoreOptions{});
    Entries observed;
    store.setWriteObserver([&](std::string_view key, int32_t value) { observed.emplace_back(key, value); });

    for (std::string_view key : keys::All) store.WriteInt(key, 5);
    store.WriteInt(keys::RingSaveOld, 120);
    store.WriteInt(keys::RingSaveOld, 80);
    EXPECT_EQ(store.ReadInt(keys::RingSaveOld), 80);
    EXPECT_EQ(store.ReadInt(keys::Star[18]), 5);
    EXPECT_EQ(store.ReadInt("ringsaveold"), 0) << "keys compare case included";
    // Reading the absent key above must not create an entry, and writing RingSaveOld again
    // replaces its value, so the count stays at the number of keys.
    EXPECT_EQ(store.snapshot().size(), keys::All.size());

    store.ClearAll();
    for (std::string_view key : keys::All) EXPECT_EQ(store.ReadInt(key), 0) << key;
    EXPECT_THAT(store.snapshot(), IsEmpty());
    // One call comes from each key in the loop, two from the extra RingSaveOld writes and one from
    // ClearAll, which is seen as an empty key with value 0. Index size() + 1 is therefore the
    // second extra write, the one with 80.
    ASSERT_EQ(observed.size(), keys::All.size() + 3);
    EXPECT_THAT(observed[keys::All.size() + 1], Pair("RingSaveOld", 80));
    EXPECT_THAT(observed.back(), Pair("", 0));
}

TEST_F(PrefStoreTest, DirtyOnlyWhenSomethingChanged) {
    auto store = open();
    store->WriteInt(keys::JumpSUM, 3);
    EXPECT_TRUE(store->dirty());
    // The flag tells whether something changed since the last flush, not whether the bytes are on
    // the disk: it is already down here, before waitIdle.
    store->flush();
    EXPECT_FALSE(store->dirty());
    store->WriteInt(keys::JumpSUM, 3);
    EXPECT_FALSE(store->dirty()) << "rewriting the value already held must not cost a file write";
    // The first save may still be running, so the counter is read only once it has settled.
    // Otherwise that save could be counted later and look like a second file.
    store->waitIdle();
    const uint64_t written = store->filesWritten();
    store->flush();
    store->waitIdle();
    EXPECT_EQ(store->filesWritten(), written);
    store->WriteInt(keys::JumpSUM, 4);
    EXPECT_TRUE(store->dirty());
}

TEST_F(PrefStoreTest, ValuesSurviveCloseAndReopen) {
    m_path = m_folder / "not" / "yet" / "there" / "progress.store";
    open()->WriteInt("seed", 1); // the destructor alone must save, into folders it creates
    {
        auto store = open();
        EXPECT_EQ(store->ReadInt("seed"), 1);
        // Takes "seed" out again, since the final comparison allows no entry beyond the awkward
        // ones.
        store->ClearAll();
        for (const auto& [key, value] : kAwkwardEntries) store->WriteInt(key, value);
    }
    auto reopened = open();
    EXPECT_EQ(reopened->snapshot(), sorted(kAwkwardEntries));
    EXPECT_THAT(m_reports, IsEmpty());
}

TEST_F(PrefStoreTest, ClearAllReachesTheDisk) {
    {
        auto store = open();
        store->WriteInt(keys::StarAll, 30);
    }
    {
        auto store = open();
        // No write follows, so becoming empty must itself count as a change that the destructor
        // saves. If it did not, the next opening would bring back StarAll with 30.
        store->ClearAll();
    }
    EXPECT_THAT(open()->snapshot(), IsEmpty());
}

TEST_F(PrefStoreTest, BurstOfFlushesIsCoalescedIntoFewFilesHoldingTheNewest) {
    constexpr int kFlushes = 2000;
    auto store = open();
    for (int i = 1; i <= kFlushes; ++i) {
        store->WriteInt(keys::RingSaveOld, i);
        // The second value is tied to the first, so the file must end with the pair 4000 and 2000.
        // Any other pair would mean an older save, or a mix of two.
        store->WriteInt(keys::AllSaveGreenRings, 2 * i);
        store->flush();
    }
    store->waitIdle();
    EXPECT_GE(store->filesWritten(), 1u);
    // With 2000 flushes the limit is 200 files, which holds only if flushes that arrive during a
    // write are merged into a later one.
    EXPECT_LT(store->filesWritten(), uint64_t{kFlushes} / 10) << "each flush was written on its own";

    PrefStore onDisk(PrefStoreOptions{m_path, {}});
    EXPECT_THAT(onDisk.snapshot(), ElementsAre(Pair("AllSaveGreenRings", 2 * kFlushes), Pair("RingSaveOld", kFlushes)));
    EXPECT_THAT(files(), Not(Contains("progress.store.tmp")));
}

// WriteInt replaces the value of a key it already holds, so a repeated key has to be built with
// the format functions. The count of 2 matches the two entries, leaving the repetition as the only
// thing to reject.
std::string duplicateKeyFile() {
    std::string payload;
    appendStoreEntry(payload, "RingSaveOld", 1);
    appendStoreEntry(payload, "RingSaveOld", 2);
    std::string file;
    encodeStoreFile(file, payload, 2);
    return file;
}

// The damage function takes the good file's bytes and returns those to put in its place, and
// reason is a piece of text the report must contain. As a plain function pointer it accepts only
// lambdas without captures. The name ends up in the test's name, so it must be unique and made of
// letters, digits or underscores.
struct DamageCase {
    const char* name;
    std::string (*damage)(std::string good);
    const char* reason;
};

// Each case has to be refused for its own reason. Garbage keeps the original length so that size
// alone does not give it away, and NewerVersion changes byte 4 and nothing else, yet the report
// must speak of the version.
const DamageCase kDamageCases[] = {
    {"Truncated", [](std::string good) { return good.substr(0, good.size() / 2); }, "truncated"},
    {"Empty", [](std::string) { return std::string(); }, "empty"},
    {"Garbage", [](std::string good) { return std::string(good.size(), '\x5a'); }, "not a store file"},
    {"FlippedByte", [](std::string good) { good[good.size() / 2] ^= 0x10; return good; }, "checksum"},
    {"TrailingBytes", [](std::string good) { return good + "xx"; }, "unexpected bytes"},
    {"NewerVersion", [](std::string good) { good[4] = 9; return good; }, "version 9"},
    {"DuplicateKey", [](std::string) { return duplicateKeyFile(); }, "appears twice"},
};

class DamagedStoreTest : public test::StoreFolder, public ::testing::WithParamInterface<DamageCase> {
protected:
    /// Leaves {"Star1": 1} in the backup and {"Star1": 2} in the file.
    void saveTwoStates() {
        auto store = open();
        store->WriteInt(keys::Star[0], 1);
        store->flush();
        // Without this wait the two values could be merged into one save, and no backup holding 1
        // would exist. The value 2 is saved by the destructor when the function returns.
        store->waitIdle();
        store->WriteInt(keys::Star[0], 2);
    }
    std::filesystem::path aside(const std::filesystem::path& path) const {
        // Appending with += adds no separator, so progress.store becomes progress.store.damaged-1
        // in the same folder. The number is 1 because every test starts with an empty folder.
        return std::filesystem::path(path) += ".damaged-1";
    }
};

TEST_P(DamagedStoreTest, IsReportedKeptAsideAndTheBackupTakesOver) {
    saveTwoStates();
    const std::string damaged = GetParam().damage(readBytes(m_path));
    writeBytes(m_path, damaged);

    auto store = open();
    EXPECT_EQ(store->ReadInt(keys::Star[0]), 1) << "the backup holds the last good state";
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_THAT(m_reports[0], AllOf(HasSubstr(m_path.string()), HasSubstr(GetParam().reason),
                                    HasSubstr(aside(m_path).string())));
    EXPECT_EQ(readBytes(aside(m_path)), damaged);

    store->WriteInt(keys::Star[0], 3);
    // Destroying the store completes the save before the file is opened again. That save must
    // neither reuse nor overwrite the copy set aside, which is compared once more at the end.
    store.reset();
    EXPECT_EQ(open()->ReadInt(keys::Star[0]), 3);
    EXPECT_EQ(m_reports.size(), 1u) << "the store is sound again after the next save";
    EXPECT_EQ(readBytes(aside(m_path)), damaged);
}

TEST_P(DamagedStoreTest, WithADamagedBackupTooStartsFreshKeepingBoth) {
    saveTwoStates();
    const std::string damaged = GetParam().damage(readBytes(m_path));
    writeBytes(m_path, damaged);
    writeBytes(backup(), damaged);

    auto store = open();
    EXPECT_THAT(store->snapshot(), IsEmpty());
    // The store file is tried first and the backup second, so the reports come in that order, and
    // only the second can say that nothing was left to load.
    ASSERT_EQ(m_reports.size(), 2u);
    EXPECT_THAT(m_reports[0], AllOf(HasSubstr(m_path.string()), HasSubstr(GetParam().reason)));
    EXPECT_THAT(m_reports[1], AllOf(HasSubstr(backup().string()), HasSubstr(GetParam().reason),
                                    HasSubstr("starting fresh")));
    EXPECT_EQ(readBytes(aside(m_path)), damaged);
    EXPECT_EQ(readBytes(aside(backup())), damaged);
}

// The generated names contain slashes, as in Damage/DamagedStoreTest, and StoreFolder turns them
// into underscores before using them as a folder name.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, SecondDamagedCopyIsKeptUnderTheNextFreeName) {
    writeBytes(m_path, "junk one");
    // The temporary store loads the file, moves it aside and is gone by the end of the statement,
    // which frees the path for the second piece of junk.
    open();
    writeBytes(m_path, "junk two");
    open();
    EXPECT_EQ(readBytes(std::filesystem::path(m_path) += ".damaged-1"), "junk one");
    EXPECT_EQ(readBytes(std::filesystem::path(m_path) += ".damaged-2"), "junk two");
}

TEST_F(PrefStoreTest, MissingFileWithABackupLoadsTheBackupQuietly) {
    // A crash between the two renames of a save leaves exactly this.
    {
        auto store = open();
        store->WriteInt(keys::DaySUM, 9);
    }
    std::filesystem::rename(m_path, backup());
    EXPECT_EQ(open()->ReadInt(keys::DaySUM), 9);
    EXPECT_THAT(m_reports, IsEmpty());
}

TEST_F(PrefStoreTest, FailedSaveIsReportedKeepsTheGoodFileAndIsRetried) {
    ::chmod(m_folder.c_str(), 0755);
    auto store = open();
    store->WriteInt(keys::RingSaveOld, 10);
    store->flush();
    store->waitIdle();
    const std::string good = readBytes(m_path);

    ::chmod(m_folder.c_str(), 0555);
    {
        // Needed only when running as root, and its scope must close before the folder's mode is
        // restored, because the other user may not change a folder it does not own.
        test::ActAsOtherUser other;
        store->WriteInt(keys::RingSaveOld, 20);
        store->flush();
        store->waitIdle();
        store->flush(); // nothing new, but the failed state is sent again
        store->waitIdle();
    }
    ASSERT_EQ(m_reports.size(), 1u) << "one line for a run of failures";
    EXPECT_THAT(m_reports[0], AllOf(HasSubstr("cannot save"), HasSubstr(m_path.string())));
    EXPECT_EQ(store->ReadInt(keys::RingSaveOld), 20);
    EXPECT_EQ(readBytes(m_path), good);
    // Only one save has succeeded, so there is no backup yet, and the failed attempts must not
    // leave a temporary file behind.
    EXPECT_THAT(files(), ElementsAre("progress.store"));

    ::chmod(m_folder.c_str(), 0755);
    store->flush();
    store->waitIdle();
    EXPECT_EQ(PrefStore(PrefStoreOptions{m_path, {}}).ReadInt(keys::RingSaveOld), 20);
}

TEST_F(PrefStoreTest, InlineWritesAreOnDiskWhenFlushReturnsWithTheSameFilesAndReports) {
    auto inlineStore = [this] {
        PrefStoreOptions o{m_path, [this](std::string_view line) { m_reports.emplace_back(line); }};
        o.writeInline = true;
        return std::make_unique<PrefStore>(std::move(o));
    };
    auto store = inlineStore();
    store->WriteInt(keys::RingSaveOld, 10);
    store->flush(); // no waitIdle: a platform without threads has nothing to wait for
    EXPECT_EQ(store->filesWritten(), 1u);
    EXPECT_EQ(PrefStore(PrefStoreOptions{m_path, {}}).ReadInt(keys::RingSaveOld), 10);
    store->WriteInt(keys::RingSaveOld, 11);
    store->flush();
    EXPECT_THAT(files(), ElementsAre("progress.store", "progress.store.bak")) << "the previous good copy is kept";

    ::chmod(m_folder.c_str(), 0555);
    {
        test::ActAsOtherUser other;
        store->WriteInt(keys::RingSaveOld, 20);
        // The attempt runs inside flush, so it fails while the folder is still read-only and the
        // report is there without waiting.
        store->flush();
    }
    ::chmod(m_folder.c_str(), 0755);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_THAT(m_reports[0], HasSubstr("cannot save"));
    store.reset(); // the failed state goes out on the way down
    EXPECT_EQ(inlineStore()->ReadInt(keys::RingSaveOld), 20);
}

// Sets a variable for the length of a scope, or unsets it when value is null, then restores what
// was there. The optional keeps "was not set" apart from "was set but empty". Only the name's
// pointer is stored, so the name must outlive the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied at once, because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* old = std::getenv(name)) m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(PrefStoreDefaultPath, FollowsTheXdgDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME. With neither
    // variable set the result is an empty path.
    const Case cases[] = {
        {"/data", "/home/p", "/data/ringdive/progress.store"},
        {nullptr, "/home/p", "/home/p/.local/share/ringdive/progress.store"},
        {"", "/home/p", "/home/p/.local/share/ringdive/progress.store"},
        {"relative/data", "/home/p", "/home/p/.local/share/ringdive/progress.store"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PrefStore::defaultPath(), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

} // namespace
} // namespace rd
