// One game per store: the lock beside the store, taken by one holder at a time however the store is
// named; and the files beside a store that are not the store's own (a user's "*.tmp", whatever stands
// at the name earlier versions used for their temporary file) left as they are by every save.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/store/store_file.hpp"
#include "platform/store/store_lock.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd {
namespace {

using StoreLockTest = test::StoreFolder;

TEST_F(StoreLockTest, OneHolderAtATimeByAnyNameOfTheStoreAndFreeAgainOnceLetGo) {
    const std::filesystem::path link = m_folder / "linked.store";
    std::filesystem::create_symlink(m_path.filename(), link);
    StoreLock first;
    ASSERT_EQ(first.take(m_folder / "sub" / "new.store"), StoreLock::Outcome::Held) << first.error();
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "sub")) << "a store's folder is made for its lock";
    ASSERT_EQ(first.take(m_path), StoreLock::Outcome::Held) << first.error();
    {
        // flock holds per open file, so a second holder in this process is refused as another process is.
        StoreLock second;
        EXPECT_EQ(second.take(m_path), StoreLock::Outcome::InUse);
        EXPECT_EQ(second.take(link), StoreLock::Outcome::InUse) << "a link to the store is the same store";
        EXPECT_FALSE(second.held());
    }
    EXPECT_EQ(StoreLock::lockPath(link), std::filesystem::path(m_path) += ".lock");
    first.release();
    StoreLock third;
    EXPECT_EQ(third.take(link), StoreLock::Outcome::Held);
}

TEST_F(StoreLockTest, FilesBesideTheStoreThatAreNotItsOwnAreLeftAsTheyAre) {
    const std::filesystem::path userTmp = m_folder / "out.rdsave.tmp";
    const std::filesystem::path oldTmp = std::filesystem::path(m_path) += ".tmp";
    test::writeBytes(userTmp, "the user's own notes");
    ASSERT_EQ(::mkfifo(oldTmp.c_str(), 0600), 0);

    ASSERT_EQ(writeFileDurably(m_folder / "out.rdsave", encodeStoreEntries({{"RingSaveOld", 3}})), "");
    {
        auto store = open();
        store->WriteInt("RingSaveOld", 7);
        store->flush();
        store->waitIdle();
        EXPECT_EQ(store->problem(), "");
    }
    EXPECT_EQ(test::readBytes(userTmp), "the user's own notes");
    struct stat info {};
    ASSERT_EQ(::lstat(oldTmp.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(PrefStore(PrefStoreOptions{m_path, {}}).ReadInt("RingSaveOld"), 7);
    for (const std::string& name : files()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "left behind: " << name;
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(StoreLockTest, AStoreThatIsALinkStaysALinkAndItsFileIsSavedWhereItIs) {
    const std::filesystem::path real = m_folder / "elsewhere" / "real.store";
    std::filesystem::create_directories(real.parent_path());
    std::filesystem::create_symlink("elsewhere/real.store", m_path);
    for (int32_t value : {1, 2}) {
        auto store = open();
        store->WriteInt("RingSaveOld", value);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(m_path));
    EXPECT_EQ(PrefStore(PrefStoreOptions{real, {}}).ReadInt("RingSaveOld"), 2);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(real) += ".bak")) << "the backup is beside the real file";
    EXPECT_FALSE(std::filesystem::exists(backup()));
    EXPECT_EQ(PrefStore(PrefStoreOptions{m_path, {}}).ReadInt("RingSaveOld"), 2);
    EXPECT_TRUE(m_reports.empty()) << m_reports.front();
}

} // namespace
} // namespace rd
