/*
 * Loads a data folder and connects what it holds to an engine, in two steps. load() fills the
 * registry, builds the scene files on it, then reads the scene list and the ad identifiers;
 * configure() passes those identifiers to an engine as settings and points the scene files at that
 * engine. load() must come first, because configure() uses the scene files made there.
 */
#include "apps/sim_lib/game_data.hpp"

#include "game/ads/iklan_banner.hpp"
#include "game/ads/iklan_bonus_vo.hpp"
#include "game/ads/iklan_full_screen.hpp"
#include "game/game_classes.hpp"
#include "platform/core/engine.hpp"

#ifndef RINGDIVE_DATA_DIR
#define RINGDIVE_DATA_DIR "."
#endif

namespace rd {

std::filesystem::path GameData::builtInFolder() { return RINGDIVE_DATA_DIR; }

bool GameData::load(const std::filesystem::path& folder, std::string& error) {
    registerEngineComponents(m_registry);
    registerGameClasses(m_registry);
    m_scenes = std::make_unique<SceneFiles>(folder / "scenes", folder / "assets" / "assets.json", m_registry);
    m_sceneList = m_scenes->sceneList(error);
    // The ad configuration is read after this point, so a failed load leaves the identifiers and
    // their problems as they were.
    if (m_sceneList.empty()) return false;
    // A bad ad configuration costs only the placements it leaves without an identifier; no ad
    // problem keeps the game from starting.
    ads::AdConfigResult ads = ads::loadAdConfig(folder / "config" / "ads.json");
    m_ads = ads.config;
    m_adProblems = ads.errors;
    return true;
}

void GameData::configure(Engine& engine) {
    for (const std::string& problem : m_adProblems)
        engine.log().write(problem + "; the game runs without the ads that need it");
    engine.setSetting(std::string(IklanBanner::kAppSetting), m_ads.appId);
    engine.setSetting(std::string(IklanBanner::kUnitSetting), m_ads.bannerUnitId);
    engine.setSetting(std::string(IklanFullScreen::kUnitSetting), m_ads.interstitialUnitId);
    engine.setSetting(std::string(IklanBonusVo::kUnitSetting), m_ads.rewardedUnitId);
    m_scenes->setEngine(&engine);
}

} // namespace rd
