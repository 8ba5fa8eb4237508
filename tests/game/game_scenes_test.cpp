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
#include "game/scene_table.hpp"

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

// The music and banner rows go by scene index: a scene added, removed or moved in the list without its
// row here would take another scene's music and banner.
TEST(GameScenes, EveryListedSceneHasItsMusicAndBannerRowAtItsIndex) {
    Data d;
    ASSERT_TRUE(d.loaded) << d.error;
    const std::vector<std::string>& list = d.data.sceneList();
    for (std::size_t i = 0; i < std::max(list.size(), scene_table::kRows.size()); ++i) {
        const std::string_view listed = i < list.size() ? std::string_view(list[i]) : "(not listed)";
        const std::string_view row = i < scene_table::kRows.size() ? scene_table::kRows[i].scene : "(no row)";
        EXPECT_EQ(listed, row) << "scene index " << i << " of scenes/scene_list.json against game/scene_table.hpp";
    }
    EXPECT_EQ(d.index("Launch"), 0) << "the launch screen opens at launch";
}

} // namespace
} // namespace rd
