/*
 * Recolours and relabels the two shop buttons each late update from SHOP's Ring and Harga, the
 * shared skin number and the worn skin in the store. The looks set in the scene are saved at start
 * and put back whenever a button is usable again.
 */
#include "game/meta/shop_buttons.hpp"

#include "game/meta/shop.hpp"
#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void ShopButtons::describe(ClassBuilder<ShopButtons>& c) {
    c.field("Shop", &ShopButtons::Shop)
        .field("BuyButton", &ShopButtons::BuyButton)
        .field("BuyLabel", &ShopButtons::BuyLabel)
        .field("UseButton", &ShopButtons::UseButton)
        .field("UseLabel", &ShopButtons::UseLabel)
        .field("DisabledColor", &ShopButtons::DisabledColor);
}

// These must be saved before the first onLateUpdate overwrites them.
void ShopButtons::onStart() {
    if (BuyButton) m_buyColor = BuyButton->color;
    if (UseButton) m_useColor = UseButton->color;
    if (UseLabel) m_useWords = UseLabel->text();
}

void ShopButtons::onLateUpdate() {
    const SHOP* shop = Shop ? Shop->component<SHOP>() : nullptr;
    if (!shop) return;
    // The shop's own test: the bank must hold more than the price.
    const bool affordable = shop->Ring > shop->Harga;
    // With Ring and Harga both 1000 the button is drawn disabled, as SHOP would refuse that
    // purchase.
    if (BuyButton) BuyButton->color = affordable ? m_buyColor : DisabledColor;
    if (BuyLabel) BuyLabel->color.a = affordable ? 1.0f : 0.6f;
    const bool worn = sharedValue<SHOP::Shared>().NoSkin == store().ReadInt(keys::USESkin);
    if (UseButton) UseButton->color = worn ? DisabledColor : m_useColor;
    if (UseLabel) UseLabel->setText(worn ? "WEARING" : m_useWords);
}

} // namespace rd
