#pragma once
// Reading the scene data's JSON files. Internal to the scene-data module: only its own sources include
// this header, so the JSON library stays out of every other translation unit.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace rd::scene_data {

/// Keys keep their file order, so the first problem reported is the first one in the file.
using Json = nlohmann::ordered_json;

/// Reads and parses a file. On failure returns false with one line naming `display` (and, for a syntax
/// error, the line and column).
bool readJsonFile(const std::filesystem::path& path, const std::string& display, Json& out, std::string& error);
/// readJsonFile in its two steps: the file's text (a regular file within the text limits), then the text
/// checked and parsed.
bool readJsonText(const std::filesystem::path& path, const std::string& display, std::string& text, std::string& error);
bool parseJsonText(const std::string& text, const std::string& display, Json& out, std::string& error);

/// A value as an error message shows it: texts quoted, long values cut short.
std::string shown(const Json& value);

/// The JSON type of a value in words ("a text", "a list", ...).
std::string typeWords(const Json& value);

} // namespace rd::scene_data
