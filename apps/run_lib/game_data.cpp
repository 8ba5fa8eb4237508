#include "apps/run_lib/game_data.hpp"

#include <system_error>

#include "game/ads/iklan_banner.hpp"
#include "game/ads/iklan_bonus_vo.hpp"
#include "game/ads/iklan_full_screen.hpp"
#include "game/game_classes.hpp"
#include "platform/core/engine.hpp"
#include "platform/scene_data/asset_list.hpp"

#ifndef RINGDIVE_DATA_DIR
#define RINGDIVE_DATA_DIR "."
#endif
#ifndef RINGDIVE_BUILD_DIR
#define RINGDIVE_BUILD_DIR ""
#endif
#ifndef RINGDIVE_DATA_FROM_BIN
#define RINGDIVE_DATA_FROM_BIN "../share/ringdive"
#endif

namespace rd {
namespace fs = std::filesystem;

namespace {

/// Whether `path` is `folder` or inside it, once both are made absolute and links resolved.
bool isWithin(const fs::path& path, const fs::path& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code ec1, ec2;
    const fs::path p = fs::weakly_canonical(path, ec1), f = fs::weakly_canonical(folder, ec2);
    if (ec1 || ec2) return false;
    const fs::path rel = p.lexically_relative(f);
    return !rel.empty() && *rel.begin() != "..";
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

} // namespace

DataPlaces DataPlaces::ofThisProgram(fs::path requested) {
    DataPlaces places;
    places.requested = std::move(requested);
    std::error_code ec;
    // Linux names the running program here, links resolved, so a link to it elsewhere still finds
    // the data installed beside the real one.
    places.executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) places.executable.clear();
    places.besideBin = RINGDIVE_DATA_FROM_BIN;
    places.buildDir = RINGDIVE_BUILD_DIR;
    places.sourceDir = RINGDIVE_DATA_DIR;
    return places;
}

fs::path GameData::builtInFolder() { return RINGDIVE_DATA_DIR; }

DataFolder GameData::locate(const DataPlaces& places, std::string& error) {
    error.clear();
    if (!places.requested.empty()) return {places.requested, "given with --data"};
    std::string looked;
    if (!places.executable.empty()) {
        const fs::path beside = (places.executable.parent_path() / places.besideBin).lexically_normal();
        // An installed copy is used even when damaged, so the error names it rather than some other copy.
        if (isFolder(beside)) return {beside, "installed beside the executable"};
        looked = "'" + beside.string() + "' beside the executable";
    }
    if (isWithin(places.executable, places.buildDir) && isFolder(places.sourceDir))
        return {places.sourceDir, "the source tree of this build"};
    error = "no game data found (looked for " + (looked.empty() ? std::string("the running program") : looked) +
            "); give its folder with --data DIR";
    return {};
}

bool GameData::find(const DataPlaces& places, std::string& error) {
    const DataFolder found = locate(places, error);
    if (found.path.empty()) return false;
    if (!load(found.path, error)) return false;
    m_folder = found;
    return true;
}

std::string GameData::describe() const { return "game data from '" + m_folder.path.string() + "' (" + m_folder.why + ")"; }

bool GameData::load(const fs::path& folder, std::string& error) {
    error.clear();
    m_folder = {folder, "given"};
    if (!isFolder(folder)) {
        std::error_code ec;
        error = "game data folder '" + folder.string() + (fs::exists(folder, ec) ? "' is not a folder" : "' does not exist");
        return false;
    }
    std::vector<std::string> problems;
    auto add = [&](std::string line) {
        if (!line.empty()) problems.push_back(std::move(line));
    };
    registerEngineComponents(m_registry);
    registerGameClasses(m_registry);
    const fs::path scenesDir = folder / "scenes", assetsFile = folder / "assets" / "assets.json";
    m_scenes = std::make_unique<SceneFiles>(scenesDir, assetsFile, m_registry);
    std::string line;
    m_sceneList = m_scenes->sceneList(line);
    add(line);
    if (line.empty() && m_sceneList.empty()) add("scenes/scene_list.json: lists no scenes");
    // Scenes are read when they open; a scene the list names but the folder lacks is a damaged copy,
    // better told now than when the player reaches it.
    for (const std::string& scene : m_sceneList) {
        std::error_code ec;
        if (!fs::is_regular_file(scenesDir / (scene + ".json"), ec)) add("scenes/" + scene + ".json: missing");
    }
    AssetList assets;
    line.clear();
    if (!assets.read(assetsFile, displayPath(assetsFile), line)) add(line);
    // A bad ad configuration costs only the placements it leaves without an identifier; no ad
    // problem keeps the game from starting, so its lines are kept for configure() to log.
    const ads::AdConfigResult ads = ads::loadAdConfig(folder / "config" / "ads.json");
    m_ads = ads.config;
    m_adProblems = ads.errors;
    if (problems.empty()) return true;
    error = "game data in '" + folder.string() + "' is incomplete or damaged: ";
    for (std::size_t i = 0; i < problems.size(); ++i) error += (i ? "; " : "") + problems[i];
    m_sceneList.clear();
    return false;
}

void GameData::configure(Engine& engine) {
    for (const std::string& problem : m_adProblems)
        engine.log().write(problem + "; the game runs without the ads that need it");
    engine.setConfigValue(std::string(IklanBanner::kAppConfig), m_ads.appId);
    engine.setConfigValue(std::string(IklanBanner::kUnitConfig), m_ads.bannerUnitId);
    engine.setConfigValue(std::string(IklanFullScreen::kUnitConfig), m_ads.interstitialUnitId);
    engine.setConfigValue(std::string(IklanBonusVo::kUnitConfig), m_ads.rewardedUnitId);
    registerGameSettings(engine.playerSettings());
    m_scenes->setEngine(&engine);
}

} // namespace rd
