/*
 * Each frame looks up the shared skin number and its ownership key in the store, then sets the
 * preview, lock and panels to match. Showing a skin that is not owned also leaves its price and
 * key in Harga and ItemPrefab, which SelectBuySave uses for the purchase. The two button actions
 * write to the store and leave the panels to the next onUpdate. Ownership is stored differently
 * for skin 1, where 0 means owned, than for the others, where 0 means not owned and 1 owned.
 */
#include "game/meta/shop.hpp"

#include <array>
#include <string>

#include "game/progress/keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/renderer.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

// By skin number - 1. They do not rise with the number: skin 5 costs 200, skin 12 10000.
constexpr std::array<int32_t, keys::kSkinCount> kPrices = {0,   1000, 5000, 5000,  200,  250,  300,  600,
                                                           700, 800,  900,  10000, 5000, 1500, 1600, 5000};

// Applies to skins 2 and up; skin 1 counts as owned while its key reads 0.
constexpr int32_t kOwned = 1;

void show(const Ref<Object>& target, bool visible) {
    if (target) target->setActive(visible);
}

} // namespace

int32_t SHOP::priceOf(int32_t skin) {
    // The range test comes first because the table is indexed by skin - 1; 0 and 17 both give
    // price 0.
    return skin >= 1 && skin <= keys::kSkinCount ? kPrices[static_cast<std::size_t>(skin - 1)] : 0;
}

void SHOP::describe(ClassBuilder<SHOP>& c) {
    c.field("NoSkinSelect", &SHOP::NoSkinSelect)
        .field("Texture", &SHOP::Texture)
        .field("rend", &SHOP::rend)
        .field("Lock", &SHOP::Lock)
        .field("BuyPanel", &SHOP::BuyPanel)
        .field("USEPanel", &SHOP::USEPanel)
        .field("Harga", &SHOP::Harga)
        .field("HargaText", &SHOP::HargaText)
        .field("ItemPrefab", &SHOP::ItemPrefab)
        .field("RingText", &SHOP::RingText)
        .field("Ring", &SHOP::Ring)
        .field("NotEnogh", &SHOP::NotEnogh)
        .field("JipeBig", &SHOP::JipeBig)
        .field("Oksound", &SHOP::Oksound)
        .action("SelectBuySave", &SHOP::SelectBuySave)
        .action("SelectUSESave", &SHOP::SelectUSESave);
}

SHOP::Shared& SHOP::shared(Engine& engine) { return engine.shared<Shared>(); }

void SHOP::onStart() {
    // This must be a reference: assigning to a copy would leave the skin from the last visit on
    // show.
    int32_t& NoSkin = sharedValue<Shared>().NoSkin;
    NoSkin = 1;
    // Ring is a working copy from here on; a purchase lowers it and writes it back.
    Ring = store().ReadInt(keys::RingSaveOld);
    show(JipeBig, NoSkin == store().ReadInt(keys::USESkin));
}

void SHOP::onUpdate() {
    const int32_t NoSkin = sharedValue<Shared>().NoSkin;
    show(JipeBig, NoSkin == store().ReadInt(keys::USESkin));

    // Skin 1 is handled apart from the loop because of its reversed key, and it leaves Harga and
    // ItemPrefab as they were.
    if (NoSkin == 1 && store().ReadInt(keys::Skin[0]) == 0) {
        showSkin(1);
        offerBuy(false);
    }

    for (int32_t n = 2; n <= keys::kSkinCount; ++n) {
        if (NoSkin != n) continue;
        const std::string_view key = keys::skinKey(n);
        // Only this branch sets Harga and ItemPrefab, so they still describe the last skin not
        // owned after the player moves to an owned one.
        if (store().ReadInt(key) == 0) {
            showSkin(n);
            offerBuy(true);
            Harga = priceOf(n);
            ItemPrefab = std::string(key);
        }
        // A purchase made since the last frame is noticed here and swaps the buy panel for the use
        // panel.
        if (store().ReadInt(key) == kOwned) {
            showSkin(n);
            offerBuy(false);
        }
    }

    if (HargaText) HargaText->setText(std::to_string(Harga));
    if (RingText) RingText->setText(std::to_string(Ring));
}

void SHOP::showSkin(int32_t skin) {
    // A list shorter than the skins leaves the preview as it was rather than reading past its end.
    const auto element = static_cast<std::size_t>(skin - 1);
    // Skin 0 is caught too: -1 converted to an unsigned size is larger than any list.
    if (!rend || element >= Texture.size()) return;
    Renderer* renderer = rend->component<Renderer>();
    // This runs every frame, so the texture is set only when it differs.
    if (renderer && renderer->material().mainTexture != Texture[element].name) renderer->setMainTexture(Texture[element].name);
}

// The buy and use panels are always switched to opposite states, and the lock goes with the buy
// panel.
void SHOP::offerBuy(bool notOwned) {
    show(Lock, notOwned);
    show(BuyPanel, notOwned);
    show(USEPanel, !notOwned);
}

void SHOP::SelectBuySave() {
    // Only the skin on show, priced and still not owned: a tap landing before the panels have caught up
    // with an earlier purchase or another icon buys nothing.
    const int32_t NoSkin = sharedValue<Shared>().NoSkin;
    const std::string_view onShow = keys::skinKey(NoSkin);
    // After skin 5 is bought its key reads 1, so a second tap stops here. Skin 1 needs the
    // separate test below 2, because its key reads 0 when owned and would pass the last check.
    if (NoSkin < 2 || ItemPrefab != onShow || store().ReadInt(onShow) != 0) return;

    // An exact match is refused: at a price of 1000, 1000 rings bring up the notice and 1001 buy
    // the skin, leaving 1.
    if (Ring <= Harga) {
        startSequence(NotENOGHON());
        return;
    }
    Ring -= Harga;
    store().WriteInt(onShow, kOwned);
    store().WriteInt(keys::RingSaveOld, Ring);
    play();
}

void SHOP::SelectUSESave() {
    const int32_t NoSkin = sharedValue<Shared>().NoSkin;
    // The range is checked before skinKey is called, so a number outside the skins counts as not
    // owned.
    const bool owned = NoSkin == 1 ? store().ReadInt(keys::Skin[0]) == 0
                                   : NoSkin <= keys::kSkinCount && NoSkin > 1 && store().ReadInt(keys::skinKey(NoSkin)) == kOwned;
    if (!owned) return;
    store().WriteInt(keys::USESkin, NoSkin);
    play();
}

void SHOP::play() {
    if (AudioSource* source = object().component<AudioSource>()) source->playOneShot(Oksound.name);
}

// The notice stays for one second while frames go on.
Sequence SHOP::NotENOGHON() {
    show(NotEnogh, true);
    co_await waitSeconds(1);
    show(NotEnogh, false);
}

} // namespace rd
