// ringdive --export-save FILE and --import-save FILE: the saved progress to a file and back without a
// window, a refused file leaving the store as it was, and bad arguments answered with the usage.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "apps/desktop_lib/desktop_runner.hpp"
#include "game/progress/keys.hpp"
#include "platform/store/store_file.hpp"
#include "platform/store/store_lock.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd::desktop {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// The base fixture supplies m_folder, m_path and backup(). The exit codes expected below are 0 for
// done, 1 for a request refused because of files or a running game, and 2 for bad arguments.
class SaveTransfer : public test::StoreFolder {
protected:
    int run(const std::vector<std::string>& args) {
        // Both streams are emptied first, so a check after run() sees the text of that run alone
        // and cannot pass on a message left by an earlier one.
        m_out.str({});
        m_err.str({});
        return runDesktop(args, m_out, m_err, "ringdive", nullptr);
    }
    std::ostringstream m_out, m_err;
};

TEST_F(SaveTransfer, ExportThenImportIntoAnotherStoreGivesTheSameProgress) {
    {
        // The inner block destroys this store before run() opens the same path, so the two never
        // hold it together.
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::starKey(4), 3);
        store.WriteInt(keys::RingSaveOld, 77);
        store.WriteInt(keys::USESkin, 2);
        store.WriteInt("ScriptOnly", 1); // not the game's: left out of the file
    }
    const std::string file = (m_folder / "kept.rdsave").string();
    ASSERT_EQ(run({"--store", m_path.string(), "--export-save", file}), 0) << m_err.str();
    // The summary follows from the values written above: Star4 at 3 gives 3 of 57 stars, and
    // RingSaveOld gives the 77 rings.
    EXPECT_THAT(m_out.str(), HasSubstr("exported to " + file + " (3 of 57 stars, 77 rings, 1 of 16 skins)"));

    const std::filesystem::path other = m_folder / "other.store";
    {
        PrefStore store(PrefStoreOptions{other, {}});
        // The second store starts with progress of its own, to tell replacing from merging:
        // RingSaveOld must go from 5 to 77, and Daycount, which the file does not hold, must
        // vanish.
        store.WriteInt(keys::RingSaveOld, 5);
        store.WriteInt(keys::Daycount, 9);
    }
    // The options come in the other order than in the export, so --store has to work after the
    // transfer option too.
    ASSERT_EQ(run({"--import-save", file, "--store", other.string()}), 0) << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr("replaced by " + file));
    // ScriptOnly is missing because the export left it out, and Daycount because the import
    // removed it.
    const StoreEntries expected = {{"RingSaveOld", 77}, {"Star4", 3}, {"USESkin", 2}};
    EXPECT_EQ(PrefStore(PrefStoreOptions{other, {}}).snapshot(), expected) << "the old progress is gone whole";
}

TEST_F(SaveTransfer, ARefusedFileLeavesTheStoreAsItWasAndBadArgumentsGetTheUsage) {
    {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::RingSaveOld, 12);
    }
    // The raw bytes are kept, not the entries, so even a rewrite with equal values could show up
    // as a change.
    const std::string before = test::readBytes(m_path);
    const std::filesystem::path bad = m_folder / "bad.rdsave";
    // The file is properly encoded and only its value is wrong: 17 is one past the highest skin,
    // 16. The refusal therefore has to come from checking values, not from failing to read the
    // format.
    test::writeBytes(bad, encodeStoreEntries({{"USESkin", 17}}));
    EXPECT_EQ(run({"--store", m_path.string(), "--import-save", bad.string()}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("refused: USESkin is 17, outside 0 to 16; progress unchanged"));
    EXPECT_EQ(run({"--store", m_path.string(), "--import-save", (m_folder / "none").string()}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("refused: there is no file"));
    EXPECT_EQ(test::readBytes(m_path), before);
    EXPECT_FALSE(std::filesystem::exists(backup())) << "the store was not even opened";

    EXPECT_EQ(run({"--store", m_path.string(), "--import-save"}), 2);
    EXPECT_THAT(m_err.str(), AllOf(HasSubstr("--import-save needs a FILE"), HasSubstr("usage: ringdive")));
    // Both options are valid alone; --frames beside a transfer is what makes this a usage error.
    EXPECT_EQ(run({"--export-save", "x", "--frames", "10"}), 2);
    EXPECT_THAT(m_err.str(), HasSubstr("usage: ringdive"));
}

TEST_F(SaveTransfer, ExportWithNothingToExportLeavesTheTargetAndTheStoreAlone) {
    // userTmp is the target's name with .tmp added, a likely name for a half-written export. It
    // stands for a file the user already has there, which must survive.
    const std::filesystem::path target = m_folder / "good.rdsave", userTmp = m_folder / "good.rdsave.tmp";
    const std::string good = encodeStoreEntries({{"RingSaveOld", 40}});
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make; ///< what stands at the store's path
        std::string says;
    };
    // The store gets a folder of its own, apart from the target, so the listing at the end of each
    // case shows only what appeared beside the store.
    const std::filesystem::path store = m_folder / "typo" / "progress.store";
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, "there is no file " + store.string()},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); }, "is a folder"},
        {"damaged, no backup", [](const std::filesystem::path& p) { test::writeBytes(p, "not a store"); },
         store.string() + " is damaged ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder. Without this the FIFO of one case would still be
        // there when the next tries to make a folder at the same path.
        std::filesystem::remove_all(store.parent_path());
        std::filesystem::create_directories(store.parent_path());
        c.make(store);
        test::writeBytes(target, good);
        test::writeBytes(userTmp, "the user's");
        // For the FIFO this also shows that the kind of file is looked at first: an ordinary open
        // for reading would wait for a writer that never comes, and the test would hang.
        EXPECT_EQ(run({"--store", store.string(), "--export-save", target.string()}), 1);
        EXPECT_THAT(m_err.str(), HasSubstr("nothing to export: "));
        EXPECT_THAT(m_err.str(), HasSubstr(c.says));
        EXPECT_EQ(test::readBytes(target), good);
        EXPECT_EQ(test::readBytes(userTmp), "the user's");
        std::vector<std::string> beside;
        for (const auto& e : std::filesystem::directory_iterator(store.parent_path()))
            beside.push_back(e.path().filename().string());
        // One entry is the thing make() put there, and none is right for the missing store. A
        // backup, a lock file or a damaged store moved aside would raise the count.
        EXPECT_EQ(beside.size(), std::filesystem::exists(store) ? 1u : 0u) << "nothing moved aside or made";
    }
}

TEST_F(SaveTransfer, AnEmptyStorePathOrAFileThatIsTheStoresOwnIsAUsageErrorNamingBoth) {
    {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::RingSaveOld, 12);
    }
    const std::string before = test::readBytes(m_path);
    // Both names lie beside the store and belong to it, so neither may serve as the transfer file.
    const std::string bak = backup().string(), settings = (m_folder / "settings.store").string();
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The last case has no transfer option: a plain start of the game refuses settings.store as
    // its store too.
    const Case cases[] = {
        {{"--store", "", "--import-save", bak}, "--store needs a PATH, not an empty text"},
        {{"--store", m_path.string(), "--export-save", m_path.string()},
         "--export-save " + m_path.string() + " is the store (the store is " + m_path.string() + ")"},
        {{"--store", m_path.string(), "--export-save", settings}, "is the settings file beside it"},
        {{"--store", m_path.string(), "--import-save", bak}, "--import-save " + bak + " is the store's backup"},
        {{"--store", settings, "--export-save", (m_folder / "x.rdsave").string()}, "a store cannot be named settings.store"},
        {{"--store", settings}, "a store cannot be named settings.store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_THAT(m_err.str(), HasSubstr(c.says));
    }
    // Checked once after all the cases, so no refusal among them may have touched the store or
    // made the settings file.
    EXPECT_EQ(test::readBytes(m_path), before);
    EXPECT_FALSE(std::filesystem::exists(settings));
}

TEST_F(SaveTransfer, WhileAGameHoldsTheStoreImportAndASecondGameAreRefusedAndNothingIsWritten) {
    {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::RingSaveOld, 12);
    }
    const std::string before = test::readBytes(m_path);
    const std::filesystem::path file = m_folder / "kept.rdsave";
    test::writeBytes(file, encodeStoreEntries({{"RingSaveOld", 99}}));
    // The lock is taken in the same process that calls run(), so it must shut out a second taker
    // there as well as one in another process.
    StoreLock game; // what a running game holds
    ASSERT_EQ(game.take(m_path), StoreLock::Outcome::Held);

    EXPECT_EQ(run({"--store", m_path.string(), "--import-save", file.string()}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("Ringdive is already running with this progress (" + m_path.string() +
                                       "); close that game first; progress unchanged"));
    // A second game stops before it opens a window, so this holds with no display too.
    EXPECT_EQ(run({"--store", m_path.string()}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("Ringdive is already running with this progress"));
    EXPECT_EQ(test::readBytes(m_path), before);
    EXPECT_FALSE(std::filesystem::exists(backup())) << "the store was not even opened";

    // Export only reads: it works while the game runs.
    EXPECT_EQ(run({"--store", m_path.string(), "--export-save", (m_folder / "out.rdsave").string()}), 0) << m_err.str();
    // The import that follows is the same command that was refused above. Its success shows that
    // the lock alone stood in the way, not the file or the store.
    game.release();
    EXPECT_EQ(run({"--store", m_path.string(), "--import-save", file.string()}), 0) << m_err.str();
}

} // namespace
} // namespace rd::desktop
