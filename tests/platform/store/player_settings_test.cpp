// The player's settings file: defaults, each setting kept across a restart, bad values and a damaged file.

#include <gtest/gtest.h>

#include <functional>

#include "platform/store/player_settings.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd::test {
namespace {

/// A switch a game adds, as the game's ring marks are added.
constexpr SettingSwitch kShapes{"Shapes", false};

// Fixture for the settings tests: the base class supplies the folder, the path and the list of
// reports, and each test opens the settings through openSettings(), so a second call on the same
// path plays the part of a restart.
class PlayerSettingsTest : public StoreFolder {
protected:
    void SetUp() override {
        StoreFolder::SetUp();
        // From here on m_path names the settings file, not the store it lies beside.
        m_path = PlayerSettings::besideStore(m_path);
    }
    std::unique_ptr<PlayerSettings> openSettings() {
        // The report callback holds this fixture, so the settings must not outlive the test.
        auto s = std::make_unique<PlayerSettings>(
            PrefStoreOptions{m_path, [this](std::string_view line) { m_reports.emplace_back(line); }});
        // Added on each opening, because a switch that was not added reads as its default whatever
        // the file holds.
        s->add(kShapes);
        return s;
    }
};

TEST_F(PlayerSettingsTest, LivesBesideTheStoreAndStartsAtTheDefaults) {
    EXPECT_EQ(m_path.filename(), "settings.store");
    EXPECT_EQ(m_path.parent_path(), m_folder);
    EXPECT_TRUE(PlayerSettings::besideStore({}).empty()) << "a store in memory has its settings in memory";
    auto s = openSettings();
    EXPECT_EQ(s->musicVolume(), 100);
    EXPECT_EQ(s->soundVolume(), 100);
    EXPECT_TRUE(s->vibration());
    EXPECT_FALSE(s->isOn(kShapes));
    // The default given is true, so a lookup that merely answered false for unknown names would
    // fail here.
    EXPECT_TRUE(s->isOn(SettingSwitch{"NeverAdded", true})) << "a switch never added reads as its default";
    EXPECT_FALSE(s->reducedMotion());
    EXPECT_TRUE(s->ghost());
    EXPECT_TRUE(s->dynamicResolution());
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(PlayerSettingsTest, EachSettingSurvivesARestart) {
    struct Case {
        const char* name;
        std::function<void(PlayerSettings&)> change;
        std::function<bool(const PlayerSettings&)> changed;
    };
    // Each case moves its setting away from the default, so a value that was never saved cannot
    // pass after the reopening. Music at 0 also shows that a stored zero is not taken for a
    // missing value.
    const Case cases[] = {
        {"music", [](PlayerSettings& s) { s.setMusicVolume(30); }, [](const PlayerSettings& s) { return s.musicVolume() == 30; }},
        {"music off", [](PlayerSettings& s) { s.setMusicVolume(0); }, [](const PlayerSettings& s) { return s.musicVolume() == 0; }},
        {"sound", [](PlayerSettings& s) { s.setSoundVolume(70); }, [](const PlayerSettings& s) { return s.soundVolume() == 70; }},
        {"vibration", [](PlayerSettings& s) { s.setVibration(false); }, [](const PlayerSettings& s) { return !s.vibration(); }},
        {"a game's switch", [](PlayerSettings& s) { s.set(kShapes, true); }, [](const PlayerSettings& s) { return s.isOn(kShapes); }},
        {"reduced motion", [](PlayerSettings& s) { s.setReducedMotion(true); }, [](const PlayerSettings& s) { return s.reducedMotion(); }},
        {"ghost", [](PlayerSettings& s) { s.setGhost(false); }, [](const PlayerSettings& s) { return !s.ghost(); }},
        {"dynamic resolution", [](PlayerSettings& s) { s.setDynamicResolution(false); },
         [](const PlayerSettings& s) { return !s.dynamicResolution(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the file saved by the previous case; on the first pass there is none, and remove()
        // just returns false.
        std::filesystem::remove(m_path);
        {
            auto s = openSettings();
            int changes = 0;
            s->setChangeObserver([&] { ++changes; });
            c.change(*s);
            EXPECT_TRUE(c.changed(*s)) << "applies at once";
            EXPECT_EQ(changes, 1);
            // The save is finished and, at the end of this block, the first instance is gone
            // before the file is opened again.
            s->endFrame();
            s->waitIdle();
        }
        EXPECT_TRUE(c.changed(*openSettings())) << "read back from the file";
    }
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(PlayerSettingsTest, LevelsStayWithinZeroToAHundred) {
    auto s = openSettings();
    s->setMusicVolume(-20);
    s->setSoundVolume(250);
    EXPECT_EQ(s->musicVolume(), 0);
    EXPECT_EQ(s->soundVolume(), 100);
}

TEST_F(PlayerSettingsTest, AValueOutOfRangeInTheFileIsReportedAndReplaced) {
    {
        PrefStoreOptions o;
        o.path = m_path;
        // Written through the plain store, since the settings' own setters would clamp these
        // levels. The block closes it before the settings open the same file.
        PrefStore file(o);
        file.WriteInt("MusicVolume", 400);
        file.WriteInt("SoundVolume", -5);
        file.WriteInt("Shapes", 7);
        file.WriteInt("ReducedMotion", 1);
    }
    auto s = openSettings();
    // Levels go to the nearest bound: 400 becomes 100 and -5 becomes 0. As 100 is also the
    // default, it is the sound level that tells clamping from falling back.
    EXPECT_EQ(s->musicVolume(), 100);
    EXPECT_EQ(s->soundVolume(), 0);
    EXPECT_FALSE(s->isOn(kShapes)) << "neither on nor off: the default";
    EXPECT_TRUE(s->reducedMotion()) << "the good values are kept";
    // One report for each of the three bad values, none for ReducedMotion.
    ASSERT_EQ(m_reports.size(), 3u);
    EXPECT_NE(m_reports[0].find("MusicVolume 400"), std::string::npos) << m_reports[0];
    EXPECT_NE(m_reports[0].find(m_path.string()), std::string::npos) << m_reports[0];
}

TEST_F(PlayerSettingsTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyIsUsed) {
    {
        auto s = openSettings();
        s->setMusicVolume(40); // the first save: the copy that becomes the backup
        s->endFrame();
        s->waitIdle();
        // This second save turns the first file, with music at 40 and the switch still off, into
        // the backup.
        s->set(kShapes, true);
    }
    writeBytes(m_path, "not a settings file");
    auto s = openSettings();
    EXPECT_EQ(s->musicVolume(), 40) << "from the backup";
    EXPECT_FALSE(s->isOn(kShapes)) << "the damaged file's newer value is lost, not guessed";
    ASSERT_FALSE(m_reports.empty());
    EXPECT_NE(m_reports[0].find("damaged"), std::string::npos) << m_reports[0];
    // Appending with += adds no separator, so the name is settings.store.damaged-1 in the same
    // folder.
    EXPECT_EQ(readBytes(std::filesystem::path(m_path) += ".damaged-1"), "not a settings file");

    // With no good copy at all: the defaults.
    m_reports.clear();
    std::filesystem::remove(std::filesystem::path(m_path) += ".bak");
    // The old instance is closed before the damaged bytes are written, so nothing it does on
    // closing can replace them.
    s.reset();
    writeBytes(m_path, "still not a settings file");
    s = openSettings();
    // 100 and not 40 shows that no earlier copy was used.
    EXPECT_EQ(s->musicVolume(), 100);
    EXPECT_FALSE(m_reports.empty());
}

} // namespace
} // namespace rd::test
