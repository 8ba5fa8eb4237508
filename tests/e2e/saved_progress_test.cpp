// The saved progress as the player meets it on the menu's SAVE FILE page and in toasts: exported to a
// file and imported back on another device after a confirm step; a bad file refused whole, saying why,
// with the progress untouched; a damaged store and the older copy that replaced it; saves that fail
// and later work again. What the player is told is read from the toast events of the headless trace.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <sstream>

#include "game/progress/keys.hpp"
#include "game/progress/progress_file.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/hosts/headless/trace_writer.hpp"
#include "tests/platform/store/store_test_support.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SavedProgress : public test::StoreFolder {
protected:
    void TearDown() override {
        m_game.reset(); // its last save goes before the folder does
        StoreFolder::TearDown();
    }
    void play(const std::filesystem::path& store) {
        HeadlessOptions o;
        o.storePath = store;
        m_game.reset(); // the last run's saves go first
        m_game = std::make_unique<test::RealGame>(o);
        ASSERT_TRUE(m_game->loaded);
        m_host = m_game->host.get();
        m_trace = std::make_unique<TraceWriter>(m_lines, [this] { return m_host->core().frame(); });
        m_host->core().engine().setObserver(m_trace.get());
        ASSERT_TRUE(m_host->core().start("Menu"));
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
    void tap(std::string_view button) {
        ASSERT_TRUE(m_host->core().tapButton(button)) << button;
        m_host->step();
    }
    bool showing(std::string_view name) {
        const Object* o = m_host->core().engine().find(name);
        return o && o->activeInHierarchy();
    }
    void openSaveFilePage() {
        tap("SettingsButton");
        tap("SaveFileButton");
    }
    ScriptedServices& device() { return m_host->services(); }
    void saveGood(int32_t rings) {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::RingSaveOld, rings);
    }

    std::stringstream m_lines;
    std::unique_ptr<TraceWriter> m_trace;
    std::unique_ptr<test::RealGame> m_game;
    HeadlessHost* m_host = nullptr; ///< m_game's
};

TEST_F(SavedProgress, ExportedProgressImportsOnAnotherDeviceAfterTheConfirmStep) {
    {
        PrefStore store(PrefStoreOptions{m_path, {}});
        const StoreEntries progress = {
            {"NoLv", 7},          {"Star1", 3},      {"Star2", 2},     {"StarAll", 5},  {"RingSaveOld", 1234},
            {"AllSaveGoldRings", 2147483647},        {"SaveLastTime", 31},              {"Daycount", 8},
            {"FristPlay", 1},     {"OneWeak", 2},    {"Tsilver", 1},   {"Skin5", 1},    {"USESkin", 5},
            {"Level3", 1},
        };
        for (const auto& [key, value] : progress) store.WriteInt(key, value);
    }
    play(m_path);
    openSaveFilePage();
    tap("ExportSaveButton");
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Progress saved as ringdive-save.rdsave")));
    const StoreEntries exported = m_host->core().store().snapshot();
    const std::string file = device().files.at(std::string(progress::kFileName));
    m_game.reset();

    // Another device, with a little progress of its own.
    const std::filesystem::path other = m_folder / "other.store";
    play(other);
    m_host->core().store().WriteInt(keys::RingSaveOld, 5);
    device().files[std::string(progress::kFileName)] = file;
    openSaveFilePage();
    tap("ImportSaveButton");
    ASSERT_TRUE(showing("ImportConfirm")) << "a good file waits for the player's word";
    EXPECT_EQ(m_host->core().engine().find("ImportConfirmNote")->component<Text>()->text(),
              "The file: 5 of 57 stars, 1234 rings, 2 of 16 skins.\nNow: 0 of 57 stars, 5 rings, 1 of 16 skins.");
    EXPECT_TRUE(m_host->core().back()) << "the back key keeps the progress, as KEEP does";
    m_host->step();
    EXPECT_FALSE(showing("ImportConfirm"));
    EXPECT_EQ(m_host->core().store().ReadInt(keys::RingSaveOld), 5);

    tap("ImportSaveButton");
    tap("ReplaceProgressButton");
    EXPECT_FALSE(showing("ImportConfirm"));
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Progress imported")));
    EXPECT_EQ(m_host->core().store().snapshot(), exported);
    m_game.reset();
    EXPECT_EQ(PrefStore(PrefStoreOptions{other, {}}).snapshot(), exported) << "and on disk, through the store's writer";
}

TEST_F(SavedProgress, ABadFileIsRefusedWholeSayingWhyAndChangesNothing) {
    {
        PrefStore store(PrefStoreOptions{m_path, {}});
        store.WriteInt(keys::starKey(1), 2);
        store.WriteInt(keys::RingSaveOld, 40);
    }
    const std::string good = encodeStoreEntries({{"Star1", 3}, {"RingSaveOld", 900}});
    std::string nextVersion = good;
    nextVersion[4] = 2;
    std::string flipped = good;
    flipped[good.size() - 6] ^= 0x40; // inside the last value: only the checksum can tell
    struct Case {
        std::string bytes;
        std::string says;
    };
    const Case cases[] = {
        {good.substr(0, good.size() - 3), "truncated"},
        {nextVersion, "unsupported format version 2"},
        {flipped, "checksum mismatch"},
        // the trace quotes the key's quotes once more
        {encodeStoreEntries({{"Star1", 3}, {"Cheat", 1}}), "it holds \\\"Cheat\\\", which is not a key of the game"},
        {encodeStoreEntries({{"Star1", 4}}), "Star1 is 4, outside 0 to 3"},
        {encodeStoreEntries({{"RingSaveOld", -1}}), "RingSaveOld is -1, outside 0 to 2147483647"},
        {"{\"Star1\": 3}", "not a store file"},
        {"", "empty file"},
    };
    play(m_path);
    m_host->core().store().waitIdle();
    const StoreEntries before = m_host->core().store().snapshot();
    const std::string onDisk = test::readBytes(m_path);
    openSaveFilePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        device().files[std::string(progress::kFileName)] = c.bytes;
        tap("ImportSaveButton");
        EXPECT_THAT(toasts(), ElementsAre(AllOf(HasSubstr("Import refused: " + c.says),
                                                HasSubstr("; your progress is unchanged"))));
        EXPECT_FALSE(showing("ImportConfirm"));
        EXPECT_EQ(m_host->core().store().snapshot(), before);
        m_host->steps(static_cast<int>(Toasts::kShowSeconds * 60)); // the next toast then starts at once
    }
    m_host->core().store().waitIdle();
    EXPECT_EQ(test::readBytes(m_path), onDisk);
}

TEST_F(SavedProgress, DamagedStoreSaysWhetherAnOlderCopyWasLoaded) {
    saveGood(40);
    saveGood(41); // the 40 is now the backup
    test::writeBytes(m_path, "RDPS and then rubbish");
    play(m_path);
    EXPECT_EQ(m_host->core().store().ReadInt(keys::RingSaveOld), 40);
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Saved progress was damaged: an older copy was loaded")));
    m_game.reset();

    std::filesystem::remove(backup());
    test::writeBytes(m_path, "not a store at all");
    play(m_path);
    EXPECT_EQ(m_host->core().store().ReadInt(keys::RingSaveOld), 0);
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("damaged and could not be recovered: starting over")));
    m_game.reset();

    play(m_path); // the file written since is sound: nothing to tell
    EXPECT_THAT(toasts(), IsEmpty());
}

TEST_F(SavedProgress, SaveIntoAReadOnlyFolderIsToldAndSoIsTheRecovery) {
    play(m_path);
    m_host->core().store().waitIdle();
    ::chmod(m_folder.c_str(), 0555);
    {
        test::ActAsOtherUser other;
        m_host->core().store().WriteInt(keys::RingSaveOld, 7);
        m_host->step();
        m_host->core().store().waitIdle();
        m_host->steps(2);
    }
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Progress is not being saved (Permission denied); the game keeps trying")));
    ::chmod(m_folder.c_str(), 0755);
    m_host->steps(40); // the store tries again after 30 frames
    m_host->core().store().waitIdle();
    m_host->steps(180); // it waits for the toast before it to end
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Progress is being saved again")));
    EXPECT_EQ(PrefStore(PrefStoreOptions{m_path, {}}).ReadInt(keys::RingSaveOld), 7);
}

} // namespace
} // namespace rd
