// The game's own scene data: every listed scene and template passes the loader's check, every scene
// the game can load is listed, and the list's order suits the tables keyed on scene indices.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/run_lib/game_data.hpp"
#include "game/progress/keys.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

struct Data {
    GameData data;
    std::string error;
    bool loaded = data.load(GameData::builtInFolder(), error);

    int index(std::string_view name) const {
        auto& list = data.sceneList();
        auto it = std::find(list.begin(), list.end(), name);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
};

fs::path sceneFile(std::string_view name) { return GameData::builtInFolder() / "scenes" / (std::string(name) + ".json"); }

TEST(GameScenes, EveryListedSceneAndTemplatePassesTheLoadersCheck) {
    Data d;
    ASSERT_TRUE(d.loaded) << d.error;
    EXPECT_EQ(d.data.scenes().checkAll(), "");
}

/// The scene names a component of a scene file loads, by the fields that hold them.
std::vector<std::string> loadsOf(const nlohmann::json& component) {
    const std::string cls = component.value("class", "");
    std::vector<std::string> names;
    auto add = [&](const char* field, const char* fallback) {
        const std::string name = component.value(field, fallback);
        if (!name.empty()) names.push_back(name);
    };
    if (cls == "KlickLoad") add("NamaLv", "");
    if (cls == "LoadInTime") add("NamaLevel", "Menu");
    if (cls == "KlickStart") {
        add("NamaLv", "");
        add("NamaLv2", "");
    }
    if (cls == "Loading") add("NameLv", "");
    if (cls == "LvSelect")
        for (const char* page : {"Level", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Level9",
                                 "Level10", "Level11", "Level12", "Menu"})
            names.emplace_back(page);
    return names;
}

TEST(GameScenes, EverySceneTheGameLoadsIsListed) {
    Data d;
    ASSERT_TRUE(d.loaded) << d.error;
    // The scenes the game's code loads by name, and where each is loaded from.
    std::map<std::string, std::string> loaded;
    for (const char* name : {"Menu", "Bonus", "Map", "Load", "Score"}) loaded[name] = "the game's code";
    for (int n = 1; n <= keys::kStageCount; ++n) loaded["Lv" + std::to_string(n)] = "the loading screen";
    // And those the scene data configures on its buttons and loaders.
    for (const std::string& scene : d.data.sceneList()) {
        std::ifstream in(sceneFile(scene));
        if (!in) continue; // a stage still being written; the check above names any other
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (!file.is_object() || !file.contains("objects")) continue;
        for (auto& object : file["objects"])
            for (auto& component : object.value("components", nlohmann::json::array()))
                for (std::string& name : loadsOf(component)) loaded.emplace(name, "scenes/" + scene + ".json");
    }
    for (const auto& [name, where] : loaded) EXPECT_GE(d.index(name), 0) << name << ", loaded by " << where << ", is not listed";
}

TEST(GameScenes, TheOrderSuitsTheMusicAndBannerTables) {
    Data d;
    ASSERT_TRUE(d.loaded) << d.error;
    auto bannerShown = [](int i) { return i == 1 || i == 2 || (i >= 4 && i <= 29); };
    auto stageMusic = [](int i) { return i >= 4 && i <= 21; };

    EXPECT_EQ(d.index("Launch"), 0) << "the launch screen opens at launch";
    EXPECT_FALSE(bannerShown(d.index("Launch")));
    EXPECT_FALSE(bannerShown(d.index("Load"))) << "no banner over the loading screen";
    for (const char* screen : {"Menu", "Map", "Score", "Bonus", "RingBank"})
        EXPECT_TRUE(bannerShown(d.index(screen))) << screen;
    // Eighteen indices carry stage music; the first eighteen stages take them in order.
    for (int n = 1; n <= 18; ++n) EXPECT_EQ(d.index("Lv" + std::to_string(n)), 3 + n);
    EXPECT_FALSE(stageMusic(d.index("Menu")));
    EXPECT_FALSE(stageMusic(d.index("Map")));
}

} // namespace
} // namespace rd
