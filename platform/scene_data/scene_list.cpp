/*
 * Turns the scene list's JSON into names whose vector position is the scene index, and builds the
 * short path that opens each error line. Reading is all or nothing: the first bad entry sets
 * `error` and ends the read with an empty list, so a skipped entry can never shift the indices
 * after it.
 */
#include "platform/scene_data/scene_list.hpp"

#include <algorithm>

#include "platform/scene_data/detail/json_file.hpp"

namespace rd {

using scene_data::Json;

// Normalising first lets "scenes/../scenes/Lv1.json" still give "scenes/Lv1.json"; a bare
// "Lv1.json" has no parent folder and comes back as the name alone.
std::string displayPath(const std::filesystem::path& file) {
    std::filesystem::path p = file.lexically_normal();
    std::filesystem::path folder = p.parent_path().filename();
    return folder.empty() ? p.filename().generic_string() : (folder / p.filename()).generic_string();
}

std::vector<std::string> readSceneList(const std::filesystem::path& file, std::string& error) {
    const std::string display = displayPath(file);
    Json root;
    if (!scene_data::readJsonFile(file, display, root, error)) return {};
    if (!root.is_object() || root.size() != 1 || !root.contains("scenes") || !root["scenes"].is_array()) {
        error = display + ": expected {\"scenes\": [{\"name\": ..., \"why\": ...}, ...]}";
        return {};
    }
    std::vector<std::string> names;
    for (const Json& entry : root["scenes"]) {
        // Each earlier entry was either added or ended the read, so the size of `names` is this
        // entry's zero-based index.
        const std::string where = display + ": scene " + std::to_string(names.size());
        if (!entry.is_object()) {
            error = where + ": expected {\"name\": ..., \"why\": ...}, got " + scene_data::shown(entry);
            return {};
        }
        for (auto& [key, value] : entry.items()) {
            if (key != "name" && key != "why") {
                error = where + ": unknown key '" + key + "'";
                return {};
            }
            if (!value.is_string()) {
                error = where + ": '" + key + "': expected a text, got " + scene_data::shown(value);
                return {};
            }
        }
        // The loop above has proved that a "name" present here is a string, which get_ref() relies
        // on. "why" may be left out.
        if (!entry.contains("name") || entry["name"].get_ref<const std::string&>().empty()) {
            error = where + ": missing \"name\"";
            return {};
        }
        std::string name = entry["name"].get<std::string>();
        // The scene index is a position in this list, so a second entry of a name could never be reached.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            error = where + ": '" + name + "' is listed twice";
            return {};
        }
        names.push_back(std::move(name));
    }
    if (names.empty()) {
        error = display + ": lists no scenes";
        return {};
    }
    return names;
}

} // namespace rd
