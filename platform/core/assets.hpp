#pragma once
// Asset names as types, so scene data can be checked against the asset list and a sound is never
// passed where a texture belongs. The hosts turn names into sounds, textures and sprites.

#include <string>

namespace rd {

struct SoundClip {
    std::string name;
    bool empty() const { return name.empty(); }
};

struct TextureAsset {
    std::string name;
    bool empty() const { return name.empty(); }
};

struct SpriteAsset {
    std::string name;
    bool empty() const { return name.empty(); }
};

} // namespace rd
