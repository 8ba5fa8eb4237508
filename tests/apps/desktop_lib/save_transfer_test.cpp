// ringdive --export-save FILE and --import-save FILE: the saved progress to a file and back without a
// window, a refused file leaving the store as it was, and bad arguments answered with the usage.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

class SaveTransfer : public test::StoreFolder {
protected:
    int run(const std::vector<std::string>& args) {
        m_out.str({});
        m_err.str({});
        return runDesktop(args, m_out, m_err, "ringdive", nullptr);
    }
    std::ostringstream m_out, m_err;
};

TEST_F(SaveTransfer, ExportThenImportIntoAnotherStoreGivesTheSameProgress) {
    {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::starKey(4), 3);
        store.WriteInt(keys::RingSaveOld, 77);
        store.WriteInt(keys::USESkin, 2);
        store.WriteInt("ScriptOnly", 1); // not the game's: left out of the file
    }
    const std::string file = (m_folder / "kept.rdsave").string();
    ASSERT_EQ(run({"--store", m_path.string(), "--export-save", file}), 0) << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr("exported to " + file + " (3 of 57 stars, 77 rings, 1 of 16 skins)"));

    const std::filesystem::path other = m_folder / "other.store";
    {
        PrefStore store(PrefStoreOptions{other, {}});
        store.WriteInt(keys::RingSaveOld, 5);
        store.WriteInt(keys::Daycount, 9);
    }
    ASSERT_EQ(run({"--import-save", file, "--store", other.string()}), 0) << m_err.str();
    EXPECT_THAT(m_out.str(), HasSubstr("replaced by " + file));
    const StoreEntries expected = {{"RingSaveOld", 77}, {"Star4", 3}, {"USESkin", 2}};
    EXPECT_EQ(PrefStore(PrefStoreOptions{other, {}}).snapshot(), expected) << "the old progress is gone whole";
}

TEST_F(SaveTransfer, ARefusedFileLeavesTheStoreAsItWasAndBadArgumentsGetTheUsage) {
    {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::RingSaveOld, 12);
    }
    const std::string before = test::readBytes(m_path);
    const std::filesystem::path bad = m_folder / "bad.rdsave";
    test::writeBytes(bad, encodeStoreEntries({{"USESkin", 17}}));
    EXPECT_EQ(run({"--store", m_path.string(), "--import-save", bad.string()}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("refused: USESkin is 17, outside 0 to 16; progress unchanged"));
    EXPECT_EQ(run({"--store", m_path.string(), "--import-save", (m_folder / "none").string()}), 1);
    EXPECT_THAT(m_err.str(), HasSubstr("refused: there is no file"));
    EXPECT_EQ(test::readBytes(m_path), before);
    EXPECT_FALSE(std::filesystem::exists(backup())) << "the store was not even opened";

    EXPECT_EQ(run({"--store", m_path.string(), "--import-save"}), 2);
    EXPECT_THAT(m_err.str(), AllOf(HasSubstr("--import-save needs a FILE"), HasSubstr("usage: ringdive")));
    EXPECT_EQ(run({"--export-save", "x", "--frames", "10"}), 2);
    EXPECT_THAT(m_err.str(), HasSubstr("usage: ringdive"));
}

TEST_F(SaveTransfer, WhileAGameHoldsTheStoreImportAndASecondGameAreRefusedAndNothingIsWritten) {
    {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::RingSaveOld, 12);
    }
    const std::string before = test::readBytes(m_path);
    const std::filesystem::path file = m_folder / "kept.rdsave";
    test::writeBytes(file, encodeStoreEntries({{"RingSaveOld", 99}}));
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
    game.release();
    EXPECT_EQ(run({"--store", m_path.string(), "--import-save", file.string()}), 0) << m_err.str();
}

} // namespace
} // namespace rd::desktop
