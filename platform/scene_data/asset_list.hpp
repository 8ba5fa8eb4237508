#pragma once
// AssetList: the names of the sounds, textures, sprites and meshes the game ships (assets/assets.json).
// Scene data may only name listed assets, of the kind its field expects.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/class_registry.hpp"

namespace rd {

class AssetList {
public:
    /// Reads the list; on bad data returns false with one line naming the file, and keeps nothing.
    bool read(const std::filesystem::path& file, const std::string& display, std::string& error);

    /// Whether an asset of the kind that field kind names is listed (Sound, Texture, Sprite, Mesh and
    /// their lists).
    bool has(FieldKind kind, std::string_view name) const;
    /// The listed names of the assets of that field kind, in the list file's order, once each (what a
    /// host makes ahead of need); empty for a kind that names no asset.
    const std::vector<std::string>& names(FieldKind kind) const;
    /// What the kind's assets are called in the list file ("sound", "texture", ...).
    static std::string_view kindWord(FieldKind kind);
    /// The list file as errors name it.
    const std::string& display() const { return m_display; }

private:
    struct Names {
        std::set<std::string, std::less<>> set;
        std::vector<std::string> inOrder;
    };
    const Names* namesOf(FieldKind kind) const;

    std::string m_display;
    Names m_sounds;
    Names m_textures;
    Names m_sprites;
    Names m_meshes;
};

} // namespace rd
