// The programs find their data beside themselves when installed, in the source tree when run from their
// build folder, or where --data says; a folder that is missing or damaged is one error naming it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "apps/run_lib/game_data.hpp"
#include "apps/run_lib/run_support.hpp"
#include "platform/core/engine.hpp"
#include "platform/hosts/headless/scripted_services.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {
namespace {
namespace fs = std::filesystem;

// Gives a test its own copy of the real data to damage. The target must not hold these files yet,
// because fs::copy without an overwrite option throws on a file that already exists.
void copyData(const fs::path& to) {
    fs::create_directories(to);
    for (const char* part : {"scenes", "assets", "config"})
        fs::copy(GameData::builtInFolder() / part, to / part, fs::copy_options::recursive);
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file when the function returns. An existing file is emptied first.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(GameDataLocate, PicksTheFolderByWhereTheProgramRuns) {
    sim::TempFolder tmp;
    const fs::path root = tmp.path();
    // Three layouts: prefix has its data where an installed program looks, bare has a bin folder
    // with no data beside it, and src is a source tree with a build folder inside.
    fs::create_directories(root / "prefix/share/ringdive");
    fs::create_directories(root / "bare/bin");
    fs::create_directories(root / "src/build");
    fs::create_directories(root / "src/scenes");
    struct Case {
        const char* name;
        fs::path requested, executable;
        fs::path folder; // empty: none found
        const char* why;
    };
    // The folder elsewhere is never created, yet it is the answer when requested: locate() does
    // not fall back to another place, and a missing folder is left for load() to report.
    const Case cases[] = {
        {"--data wins even over an installed copy", root / "elsewhere", root / "prefix/bin/ringdive-sim",
         root / "elsewhere", "given with --data"},
        {"installed", "", root / "prefix/bin/ringdive-sim", root / "prefix/share/ringdive",
         "installed beside the executable"},
        {"development build", "", root / "src/build/ringdive-sim", root / "src", "the source tree of this build"},
        {"copied away from its build, nothing beside it", "", root / "bare/bin/ringdive-sim", "", ""},
        {"program unknown", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataPlaces places;
        places.requested = c.requested;
        places.executable = c.executable;
        // Taken from the executable's folder: prefix/bin with ../share/ringdive gives
        // prefix/share/ringdive. The comparison below wants that shortened form, and prefix/bin
        // itself does not exist on disk.
        places.besideBin = "../share/ringdive";
        // The source tree counts only for a program inside this build folder. The copy in bare/bin
        // gets no folder, although src exists.
        places.buildDir = root / "src/build";
        places.sourceDir = root / "src";
        std::string error;
        const DataFolder found = GameData::locate(places, error);
        EXPECT_EQ(found.path, c.folder);
        EXPECT_EQ(found.why, c.why);
        if (c.folder.empty()) {
            EXPECT_NE(error.find("--data DIR"), std::string::npos) << error;
            // With an unknown executable there is no place beside it to name. The only other case
            // without a folder is the one in bare, which is why that path can be fixed here.
            if (!c.executable.empty()) {
                EXPECT_NE(error.find((root / "bare/share/ringdive").string()), std::string::npos) << error;
            }
        } else {
            EXPECT_EQ(error, "");
        }
    }
}

TEST(GameDataLoad, AMissingOrDamagedFolderIsOneErrorNamingIt) {
    sim::TempFolder tmp;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage; // nullptr: no folder at all
        // Every text listed must appear. The empty folder expects both the scene list and the
        // asset list, so loading must go on past the first problem and gather them.
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"no folder", nullptr, {"does not exist"}},
        {"a file in its place", [](const fs::path& d) { writeFile(d, "{}"); }, {"is not a folder"}},
        {"empty folder", [](const fs::path& d) { fs::create_directories(d); }, {"scenes/scene_list.json", "assets/assets.json"}},
        {"a listed scene missing",
         [](const fs::path& d) {
             copyData(d);
             fs::remove(d / "scenes/Lv1.json");
         },
         {"scenes/Lv1.json: missing"}},
        {"bad asset list",
         [](const fs::path& d) {
             copyData(d);
             writeFile(d / "assets/assets.json", "[1,");
         },
         {"assets/assets.json"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new number for each case keeps the damage of one from reaching the next and gives
        // copyData a fresh target.
        const fs::path folder = tmp.path() / ("data" + std::to_string(n++));
        // An empty std::function tests false, so the first case leaves the folder uncreated.
        if (c.damage) c.damage(folder);
        GameData data;
        std::string error;
        EXPECT_FALSE(data.load(folder, error));
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        EXPECT_NE(error.find("'" + folder.string() + "'"), std::string::npos) << error;
        for (const std::string& s : c.says) EXPECT_NE(error.find(s), std::string::npos) << error;
        // A failed load must leave no scene list behind, even in the last case, where only the
        // asset list was damaged.
        EXPECT_TRUE(data.sceneList().empty());
    }
}

// No ad problem keeps the game from starting: the placements without an identifier stay away, and the
// log says why.
TEST(GameDataLoad, ABadOrMissingAdConfigurationIsLoggedAndTheGameStillLoads) {
    sim::TempFolder tmp;
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
        const char* says;
    };
    const Case cases[] = {
        {"no file", nullptr, "ads.json: cannot be opened"},
        {"not JSON", "{", "ads.json: not valid JSON"},
        {"no banner identifier", R"({"appId":"a","interstitialUnitId":"i","rewardedUnitId":"r"})",
         "field \"bannerUnitId\" is missing"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = tmp.path() / ("ads" + std::to_string(n++));
        // The copy is whole, so the ad configuration is the only thing wrong in each case.
        copyData(folder);
        if (c.text) writeFile(folder / "config/ads.json", c.text);
        else fs::remove(folder / "config/ads.json");
        GameData data;
        std::string error;
        ASSERT_TRUE(data.load(folder, error)) << error;
        // The problem is kept apart from error, which is why load() can succeed and still have
        // something to tell.
        ASSERT_EQ(data.adProblems().size(), 1u);
        EXPECT_NE(data.adProblems().front().find(c.says), std::string::npos) << data.adProblems().front();
        PrefStore store{PrefStoreOptions{}};
        ScriptedServices device;
        Engine engine(EngineDeps{store, device});
        std::vector<std::string> lines;
        // The sink goes in before configure(), because that call writes the line being checked and
        // a later sink would miss it.
        engine.log().addSink([&](std::string_view l) { lines.emplace_back(l); });
        data.configure(engine);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front(), data.adProblems().front() + "; the game runs without the ads that need it");
    }
}

TEST(GameDataLoad, AWholeCopyLoadsAndSaysWhereFrom) {
    sim::TempFolder tmp;
    copyData(tmp.path() / "prefix/share/ringdive");
    // Only the executable and the place beside it are filled in, so the data cannot come from
    // --data or a source tree.
    DataPlaces places;
    places.executable = tmp.path() / "prefix/bin/ringdive";
    places.besideBin = "../share/ringdive";
    GameData data;
    std::string error;
    // find() does the choosing and the loading in one call; describe() then joins the folder with
    // the reason it was chosen.
    ASSERT_TRUE(data.find(places, error)) << error;
    EXPECT_FALSE(data.sceneList().empty());
    EXPECT_EQ(data.describe(),
              "game data from '" + (tmp.path() / "prefix/share/ringdive").string() + "' (installed beside the executable)");
}

} // namespace
} // namespace rd
