// What the player is told on screen about the saved progress: a damaged store and the older copy that
// replaced it, and saves that fail and later work again. Each is a toast event in the headless trace.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <sstream>

#include "apps/sim_lib/game_data.hpp"
#include "game/progress/keys.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/hosts/headless/trace_writer.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class StoreToast : public test::StoreFolder {
protected:
    void TearDown() override {
        m_host.reset(); // its last save goes before the folder does
        StoreFolder::TearDown();
    }
    void play() {
        std::string error;
        if (!m_loaded) {
            ASSERT_TRUE(m_loaded = m_data.load(GameData::builtInFolder(), error)) << error;
        }
        HeadlessOptions o;
        o.storePath = m_path;
        m_host = std::make_unique<HeadlessHost>(o, m_data.scenes(), m_data.sceneList());
        m_data.configure(m_host->engine());
        m_trace = std::make_unique<TraceWriter>(m_lines, [this] { return m_host->frame(); });
        m_host->engine().setObserver(m_trace.get());
        ASSERT_TRUE(m_host->start("Menu"));
        m_host->steps(2);
    }
    /// The texts of the toasts shown since the last call.
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        std::string line;
        while (std::getline(m_lines, line))
            if (line.find("\"event\":\"toast\"") != std::string::npos) texts.push_back(line.substr(line.find("\"text\":")));
        m_lines.clear();
        return texts;
    }
    void saveGood(int32_t rings) {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::RingSaveOld, rings);
    }

    GameData m_data;
    bool m_loaded = false;
    std::stringstream m_lines;
    std::unique_ptr<TraceWriter> m_trace;
    std::unique_ptr<HeadlessHost> m_host;
};

TEST_F(StoreToast, DamagedStoreSaysWhetherAnOlderCopyWasLoaded) {
    saveGood(40);
    saveGood(41); // the 40 is now the backup
    test::writeBytes(m_path, "RDPS and then rubbish");
    play();
    EXPECT_EQ(m_host->store().ReadInt(keys::RingSaveOld), 40);
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Saved progress was damaged: an older copy was loaded")));
    m_host.reset();

    std::filesystem::remove(backup());
    test::writeBytes(m_path, "not a store at all");
    play();
    EXPECT_EQ(m_host->store().ReadInt(keys::RingSaveOld), 0);
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("damaged and could not be recovered: starting over")));
    m_host.reset();

    play(); // the file written since is sound: nothing to tell
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(StoreToast, SaveIntoAReadOnlyFolderIsToldAndSoIsTheRecovery) {
    play();
    m_host->store().waitIdle();
    ::chmod(m_folder.c_str(), 0555);
    {
        test::ActAsOtherUser other;
        m_host->store().WriteInt(keys::RingSaveOld, 7);
        m_host->step();
        m_host->store().waitIdle();
        m_host->steps(2);
    }
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Progress is not being saved (Permission denied); the game keeps trying")));
    ::chmod(m_folder.c_str(), 0755);
    m_host->steps(40); // the store tries again after 30 frames
    m_host->store().waitIdle();
    m_host->steps(180); // it waits for the toast before it to end
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Progress is being saved again")));
    EXPECT_EQ(PrefStore(PrefStoreOptions{m_path, {}}).ReadInt(keys::RingSaveOld), 7);
}

} // namespace
} // namespace rd
