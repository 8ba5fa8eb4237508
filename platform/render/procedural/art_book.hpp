#pragma once
// ArtBook: the recipes that make the pictures, meshes, particle effects and clip poses of asset names,
// as the game registers them. The drawing hosts ask only by name and never know a name themselves. A
// name nobody registered still gives something to draw: the book's fallback when the game set one, else
// a stand-in (a unit cube, a light chequer, a plain white tile, no particles, no pose).
//
// Filled once before drawing starts, then only read: reads are safe from the GL thread and from the
// workers that paint in the background at the same time.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/procedural/clip_pose.hpp"
#include "platform/render/procedural/image.hpp"
#include "platform/render/procedural/mesh_data.hpp"
#include "platform/render/procedural/particle_effects.hpp"
#include "platform/render/procedural/sprite_image.hpp"

namespace rd::art {

/// How shiny a texture is when it has no say of its own (0..1, the mesh shader's specular strength).
inline constexpr float kDefaultShine = 0.25f;

class ArtBook {
public:
    using MeshRecipe = std::function<MeshData()>;
    using TextureRecipe = std::function<Image()>;
    using SpriteRecipe = std::function<SpriteImage()>;
    using SpriteFallback = std::function<SpriteImage(std::string_view name)>;
    /// Appends the particles at `age` seconds (>= 0) into a play; `seed` tells plays apart.
    using EffectRecipe = std::function<void(float age, uint32_t seed, std::vector<Particle>& out)>;
    using EffectFallback =
        std::function<void(std::string_view name, float age, uint32_t seed, std::vector<Particle>& out)>;
    /// Changes `pose` for a clip `t` of the way through (0..1); `now` is seconds since launch.
    using PoseRecipe = std::function<void(float t, float now, ClipPose& pose)>;
    /// The pose of an animated object before any clip has its say.
    using RestPose = std::function<ClipPose(float now)>;

    ArtBook() = default;
    // A fallback may look names up in the book it belongs to, so a book stays where it was filled.
    ArtBook(const ArtBook&) = delete;
    ArtBook& operator=(const ArtBook&) = delete;

    /// `bends`: the pose's wave bends this mesh (a swimmer's tail) rather than leaving it rigid.
    ArtBook& mesh(std::string name, MeshRecipe make, bool bends = false);
    /// `shine`: specular strength 0..1 of the surfaces wearing this texture.
    ArtBook& texture(std::string name, TextureRecipe make, float shine = kDefaultShine);
    ArtBook& sprite(std::string name, SpriteRecipe make);
    ArtBook& effect(std::string name, EffectRecipe make);
    ArtBook& pose(std::string clip, PoseRecipe pose);
    ArtBook& restPose(RestPose pose);
    /// What a sprite name without a recipe of its own looks like.
    ArtBook& spriteFallback(SpriteFallback fallback);
    /// What an effect name without a recipe of its own plays.
    ArtBook& effectFallback(EffectFallback fallback);

    /// The mesh of a name; a unit cube for a name without a recipe.
    MeshData makeMesh(std::string_view name) const;
    bool hasMesh(std::string_view name) const;
    bool meshBends(std::string_view name) const;
    /// The texture of a name; a light chequer for a name without a recipe.
    Image makeTexture(std::string_view name) const;
    bool hasTexture(std::string_view name) const;
    float shine(std::string_view texture) const;
    /// The sprite of a name; the fallback's picture (or a white tile) for a name without a recipe.
    SpriteImage makeSprite(std::string_view name) const;
    bool hasSprite(std::string_view name) const;
    /// Appends the particles of `effect` at `age` seconds into a play (none before it starts).
    void effectParticles(std::string_view effect, float age, uint32_t seed, std::vector<Particle>& out) const;
    bool hasEffect(std::string_view name) const;
    /// The pose of a clip name; null when the clip changes nothing.
    const PoseRecipe* pose(std::string_view clip) const;
    ClipPose restPose(float now) const;

private:
    struct MeshEntry {
        MeshRecipe make;
        bool bends = false;
    };
    struct TextureEntry {
        TextureRecipe make;
        float shine = kDefaultShine;
    };
    std::map<std::string, MeshEntry, std::less<>> m_meshes;
    std::map<std::string, TextureEntry, std::less<>> m_textures;
    std::map<std::string, SpriteRecipe, std::less<>> m_sprites;
    std::map<std::string, EffectRecipe, std::less<>> m_effects;
    std::map<std::string, PoseRecipe, std::less<>> m_poses;
    RestPose m_restPose;
    SpriteFallback m_spriteFallback;
    EffectFallback m_effectFallback;
};

} // namespace rd::art
