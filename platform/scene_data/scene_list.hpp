#pragma once
// The ordered scene list (scenes/scene_list.json): scene index N is the Nth entry, index 0 opens at launch.

#include <filesystem>
#include <string>
#include <vector>

namespace rd {

/// Reads the scene names in list order. On bad data returns an empty list and one line naming the file.
std::vector<std::string> readSceneList(const std::filesystem::path& file, std::string& error);

/// A data file as errors name it: its folder and its name ("scenes/Lv1.json").
std::string displayPath(const std::filesystem::path& file);

} // namespace rd
