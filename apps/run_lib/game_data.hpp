#pragma once
// GameData: everything a host needs from the game's data folder: the registered classes, the scene
// files, the scene list and the advertising identifiers; and where that folder is for a run.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_config.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/scene_data/scene_files.hpp"

namespace rd {

class Engine;

/// The places a run's data folder may be.
struct DataPlaces {
    std::filesystem::path requested;  ///< given on the command line (--data); empty when not
    std::filesystem::path executable; ///< the running program, links resolved; empty when unknown
    std::filesystem::path besideBin;  ///< the data folder relative to the executable's folder
    std::filesystem::path buildDir;   ///< the folder the program was built in
    std::filesystem::path sourceDir;  ///< the source tree it was built from

    /// The places of the running program, with `requested` from its command line.
    static DataPlaces ofThisProgram(std::filesystem::path requested);
};

/// A data folder picked for a run, and why that one.
struct DataFolder {
    std::filesystem::path path; ///< empty when none was found
    std::string why;
};

class GameData {
public:
    /// The data folder this build was made from (scenes/, assets/, config/).
    static std::filesystem::path builtInFolder();

    /// The folder asked for when there is one; else the installed data beside the executable
    /// (<prefix>/share/ringdive for <prefix>/bin/); else, for a program still in the folder it was built
    /// in, the source tree. An empty path and `error` saying where it looked when there is none.
    static DataFolder locate(const DataPlaces& places, std::string& error);

    /// Locates the data folder and loads it; false with one error naming the folder.
    bool find(const DataPlaces& places, std::string& error);

    /// Reads the scene list and the ad identifiers, checking the folder holds the files the game reads
    /// first; false with one error naming the folder and each problem. A problem with the ad
    /// identifiers is no error: it is kept for configure() to log.
    bool load(const std::filesystem::path& folder, std::string& error);

    /// The folder loaded and why it was picked, as the log says at start.
    const DataFolder& folder() const { return m_folder; }
    std::string describe() const;

    const std::vector<std::string>& sceneList() const { return m_sceneList; }
    SceneFiles& scenes() { return *m_scenes; }
    const ClassRegistry& registry() const { return m_registry; }
    const ads::AdConfig& adConfig() const { return m_ads; }
    /// One line per problem of the ad configuration (a missing file, an identifier left out).
    const std::vector<std::string>& adProblems() const { return m_adProblems; }
    /// Logs the ad configuration's problems, hands the ad identifiers to the engine's configuration, adds
    /// the game's own settings to the player's and lets scene data name the engine's survivors.
    void configure(Engine& engine);

private:
    DataFolder m_folder;
    ClassRegistry m_registry;
    std::unique_ptr<SceneFiles> m_scenes;
    std::vector<std::string> m_sceneList;
    ads::AdConfig m_ads;
    std::vector<std::string> m_adProblems;
};

} // namespace rd
