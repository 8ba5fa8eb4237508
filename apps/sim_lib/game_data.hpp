#pragma once
// GameData: everything a host needs from the game's data folder: the registered classes, the scene
// files, the scene list and the advertising identifiers.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_config.hpp"
#include "platform/scene_data/class_registry.hpp"
#include "platform/scene_data/scene_files.hpp"

namespace rd {

class Engine;

class GameData {
public:
    /// The data folder this build was made from (scenes/, assets/, config/).
    static std::filesystem::path builtInFolder();

    /// Reads the scene list and the ad identifiers; false with one line per problem in the scenes. A
    /// problem with the ad identifiers is kept for configure() to log.
    bool load(const std::filesystem::path& folder, std::string& error);

    const std::vector<std::string>& sceneList() const { return m_sceneList; }
    SceneFiles& scenes() { return *m_scenes; }
    const ClassRegistry& registry() const { return m_registry; }
    const ads::AdConfig& adConfig() const { return m_ads; }
    /// One line per problem of the ad configuration (a missing file, an identifier left out).
    const std::vector<std::string>& adProblems() const { return m_adProblems; }
    /// Logs the ad configuration's problems, hands the ad identifiers to the engine's settings and lets
    /// scene data name the engine's survivors.
    void configure(Engine& engine);

private:
    ClassRegistry m_registry;
    std::unique_ptr<SceneFiles> m_scenes;
    std::vector<std::string> m_sceneList;
    ads::AdConfig m_ads;
    std::vector<std::string> m_adProblems;
};

} // namespace rd
