/*
 * Works out each frame whether one skin is worn, owned or for sale, and sets the tag's words and
 * colour together.
 */
#include "game/meta/skin_tag.hpp"

#include "game/meta/shop.hpp"
#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

// Skin 1 is owned at key 0, the others at key 1; numbers out of range are never owned.
bool owns(const PrefStore& store, int32_t skin) {
    if (skin < 1 || skin > keys::kSkinCount) return false;
    const int32_t key = store.ReadInt(keys::skinKey(skin));
    return skin == 1 ? key == 0 : key == 1;
}

} // namespace

void SkinTag::describe(ClassBuilder<SkinTag>& c) {
    c.field("Skin", &SkinTag::Skin)
        .field("Tag", &SkinTag::Tag)
        .field("PriceColor", &SkinTag::PriceColor)
        .field("OwnedColor", &SkinTag::OwnedColor)
        .field("WornColor", &SkinTag::WornColor);
}

// worn is tested first because a worn skin is also owned.
std::string SkinTag::words(int32_t skin, bool owned, bool worn) {
    if (worn) return "WEARING";
    if (owned) return "OWNED";
    return std::to_string(SHOP::priceOf(skin));
}

void SkinTag::onUpdate() {
    if (!Tag) return;
    const bool owned = owns(store(), Skin);
    // Requiring ownership keeps a stored choice of an unowned skin from reading as worn.
    const bool worn = owned && store().ReadInt(keys::USESkin) == Skin;
    Tag->setText(words(Skin, owned, worn));
    Tag->color = worn ? WornColor : owned ? OwnedColor : PriceColor;
}

} // namespace rd
