/*
 * Stores recipes under names and runs the matching one on each request, keeping no result, so a
 * caller that needs the result again must hold on to it. Registering calls return the book for
 * chaining, and a repeated name replaces the earlier recipe. Requests go through find() and turn
 * to a fallback or a neutral value when it gives null.
 */
#include "platform/render/procedural/art_book.hpp"

#include <utility>

namespace rd::art {

namespace {

// Centred on the origin with sides of 1, so an object's scale is directly the size seen.
MeshData unitCube() {
    MeshBuilder b;
    b.box(glm::vec3(-0.5f), glm::vec3(0.5f));
    return b.take();
}

Image chequer() {
    Image img(64, 64);
    img.fill([](float u, float v) {
        // Four squares each way, dark where the column and row add up to an odd number: u 0.3, v
        // 0.1 gives 1 + 0, so 0.86.
        const bool odd = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2;
        return glm::vec4(odd ? glm::vec3(0.86f) : glm::vec3(0.97f), 1.0f);
    });
    return img;
}

SpriteImage whiteTile() {
    Image img(8, 8);
    // White leaves a tint unchanged, so the tile shows as the plain colour asked for.
    img.fill([](float, float) { return glm::vec4(1.0f); });
    return SpriteImage{std::move(img), glm::vec4(0.0f), false};
}

// Null when the name is missing. The maps compare with std::less<>, so a string_view is looked up
// without building a string.
template <class Map>
auto* find(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

ArtBook& ArtBook::mesh(std::string name, MeshRecipe make, bool bends) {
    m_meshes[std::move(name)] = MeshEntry{std::move(make), bends};
    return *this;
}

ArtBook& ArtBook::texture(std::string name, TextureRecipe make, float shine) {
    m_textures[std::move(name)] = TextureEntry{std::move(make), shine};
    return *this;
}

ArtBook& ArtBook::sprite(std::string name, SpriteRecipe make) {
    m_sprites[std::move(name)] = std::move(make);
    return *this;
}

ArtBook& ArtBook::effect(std::string name, EffectRecipe make) {
    m_effects[std::move(name)] = std::move(make);
    return *this;
}

ArtBook& ArtBook::pose(std::string clip, PoseRecipe pose) {
    m_poses[std::move(clip)] = std::move(pose);
    return *this;
}

ArtBook& ArtBook::restPose(RestPose pose) {
    m_restPose = std::move(pose);
    return *this;
}

ArtBook& ArtBook::spriteFallback(SpriteFallback fallback) {
    m_spriteFallback = std::move(fallback);
    return *this;
}

ArtBook& ArtBook::effectFallback(EffectFallback fallback) {
    m_effectFallback = std::move(fallback);
    return *this;
}

MeshData ArtBook::makeMesh(std::string_view name) const {
    // The cube covers missing names only: a recipe registered empty is still found, and calling it
    // throws std::bad_function_call.
    if (const MeshEntry* e = find(m_meshes, name)) return e->make();
    return unitCube();
}

bool ArtBook::hasMesh(std::string_view name) const { return find(m_meshes, name) != nullptr; }

// Unknown names count as rigid.
bool ArtBook::meshBends(std::string_view name) const {
    const MeshEntry* e = find(m_meshes, name);
    return e && e->bends;
}

Image ArtBook::makeTexture(std::string_view name) const {
    if (const TextureEntry* e = find(m_textures, name)) return e->make();
    return chequer();
}

bool ArtBook::hasTexture(std::string_view name) const { return find(m_textures, name) != nullptr; }

float ArtBook::shine(std::string_view texture) const {
    const TextureEntry* e = find(m_textures, texture);
    return e ? e->shine : kDefaultShine;
}

// The fallback receives the name, so it can draw different pictures for different unregistered
// names.
SpriteImage ArtBook::makeSprite(std::string_view name) const {
    if (const SpriteRecipe* r = find(m_sprites, name)) return (*r)();
    if (m_spriteFallback) return m_spriteFallback(name);
    return whiteTile();
}

bool ArtBook::hasSprite(std::string_view name) const { return find(m_sprites, name) != nullptr; }

// A negative age adds nothing, even from the fallback. A registered recipe ends the call, so the
// fallback does not add to it.
void ArtBook::effectParticles(std::string_view effect, float age, uint32_t seed, std::vector<Particle>& out) const {
    if (age < 0) return;
    if (const EffectRecipe* r = find(m_effects, effect)) return (*r)(age, seed, out);
    if (m_effectFallback) m_effectFallback(effect, age, seed, out);
}

bool ArtBook::hasEffect(std::string_view name) const { return find(m_effects, name) != nullptr; }

// The pointer leads into the map; registering the clip again changes the recipe behind it.
const ArtBook::PoseRecipe* ArtBook::pose(std::string_view clip) const { return find(m_poses, clip); }

ClipPose ArtBook::restPose(float now) const { return m_restPose ? m_restPose(now) : ClipPose{}; }

} // namespace rd::art
