/*
 * Reads the worn skin's number from the store and puts the matching texture on a renderer, once
 * when the object starts.
 */
#include "game/meta/worn_skin.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void WornSkin::describe(ClassBuilder<WornSkin>& c) {
    c.field("Texture", &WornSkin::Texture).field("rend", &WornSkin::rend);
}

void WornSkin::dress(const PrefStore& store, const std::vector<TextureAsset>& skins, Renderer& renderer) {
    const int32_t skin = store.ReadInt(keys::USESkin);
    // Both limits are needed, as the scene's list may be shorter than the skin count; skin 3 needs
    // at least three entries and uses element 2.
    if (skin < 1 || skin > keys::kSkinCount || static_cast<std::size_t>(skin) > skins.size()) return;
    const std::string& name = skins[static_cast<std::size_t>(skin - 1)].name;
    if (renderer.material().mainTexture != name) renderer.setMainTexture(name);
}

void WornSkin::onStart() {
    if (rend) dress(store(), Texture, *rend);
}

} // namespace rd
