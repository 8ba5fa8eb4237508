/*
 * Loads a JSON object of name lists and answers lookups by field kind. Reading fills a local list
 * that replaces the object's contents only once every entry has passed, and both lookups go
 * through one mapping from field kind to record, so they agree on which kinds name an asset.
 */
#include "platform/scene_data/asset_list.hpp"

#include "platform/scene_data/detail/json_file.hpp"

namespace rd {

using scene_data::Json;

// Clears the object before opening the file, so a failed read leaves it empty, display name
// included, instead of holding the previous list.
bool AssetList::read(const std::filesystem::path& file, const std::string& display, std::string& error) {
    *this = AssetList();
    Json root;
    if (!scene_data::readJsonFile(file, display, root, error)) return false;
    if (!root.is_object()) {
        error = display + ": expected an object with \"sounds\", \"textures\", \"sprites\" and \"meshes\"";
        return false;
    }
    // A key absent from the file leaves its record empty without an error, so {} reads as a valid,
    // empty list.
    AssetList list;
    list.m_display = display;
    for (auto& [key, names] : root.items()) {
        Names* into = key == "sounds"     ? &list.m_sounds
                                                   : key == "textures" ? &list.m_textures
                                                   : key == "sprites"  ? &list.m_sprites
                                                   : key == "meshes"   ? &list.m_meshes
                                                                       : nullptr;
        if (!into) {
            error = display + ": unknown key '" + key + "' (expected \"sounds\", \"textures\", \"sprites\", \"meshes\")";
            return false;
        }
        if (!names.is_array()) {
            error = display + ": '" + key + "': expected a list of names, got " + scene_data::shown(names);
            return false;
        }
        for (const Json& name : names) {
            if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                error = display + ": '" + key + "': expected a name, got " + scene_data::shown(name);
                return false;
            }
            // insert reports false for a name already in the set, so a duplicate is skipped and
            // the first position stands: a, b, a is kept as a, b.
            if (into->set.insert(name.get<std::string>()).second) into->inOrder.push_back(name.get<std::string>());
        }
    }
    *this = std::move(list);
    return true;
}

// Null means the kind names no asset; callers must check before using the result.
const AssetList::Names* AssetList::namesOf(FieldKind kind) const {
    switch (kind) {
    case FieldKind::Sound: return &m_sounds;
    case FieldKind::Texture:
    case FieldKind::TextureList: return &m_textures;
    case FieldKind::Sprite:
    case FieldKind::SpriteList: return &m_sprites;
    case FieldKind::Mesh: return &m_meshes;
    default: return nullptr;
    }
}

const std::vector<std::string>& AssetList::names(FieldKind kind) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::string> kNone;
    const Names* names = namesOf(kind);
    return names ? names->inOrder : kNone;
}

bool AssetList::has(FieldKind kind, std::string_view name) const {
    const auto* names = namesOf(kind);
    return names && names->set.contains(name);
}

std::string_view AssetList::kindWord(FieldKind kind) {
    switch (kind) {
    case FieldKind::Sound: return "sound";
    case FieldKind::Texture:
    case FieldKind::TextureList: return "texture";
    case FieldKind::Sprite:
    case FieldKind::SpriteList: return "sprite";
    case FieldKind::Mesh: return "mesh";
    default: return "asset";
    }
}

} // namespace rd
