#include "apps/sim_lib/game_data.hpp"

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
    if (m_sceneList.empty()) return false;
    ads::AdConfigResult ads = ads::loadAdConfig(folder / "config" / "ads.json");
    m_ads = ads.config;
    for (auto& e : ads.errors) error += (error.empty() ? "" : "\n") + e;
    return ads.ok();
}

void GameData::configure(Engine& engine) {
    engine.setSetting("ads.appId", m_ads.appId);
    engine.setSetting("ads.bannerUnitId", m_ads.bannerUnitId);
    engine.setSetting(std::string(IklanFullScreen::kUnitSetting), m_ads.interstitialUnitId);
    engine.setSetting("ads.rewardedUnitId", m_ads.rewardedUnitId);
    m_scenes->setEngine(&engine);
}

} // namespace rd
