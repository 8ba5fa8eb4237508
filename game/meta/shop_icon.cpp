/*
 * Links one icon to the shop through shared state: a tap writes NoSkin, which SHOP reads in its
 * own update, and the worn marker is refreshed from the store every frame.
 */
#include "game/meta/shop_icon.hpp"

#include "game/meta/shop.hpp"
#include "game/progress/keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void SHOPicon::describe(ClassBuilder<SHOPicon>& c) {
    c.field("NomerSelect", &SHOPicon::NomerSelect)
        .field("Jipe", &SHOPicon::Jipe)
        .field("Oksound", &SHOPicon::Oksound)
        .action("Select", &SHOPicon::Select);
}

void SHOPicon::onStart() { markWorn(); }

void SHOPicon::onUpdate() { markWorn(); }

void SHOPicon::markWorn() {
    // Polling the store moves the marker between icons without them knowing of each other.
    if (Jipe) Jipe->setActive(store().ReadInt(keys::USESkin) == NomerSelect);
}

void SHOPicon::Select() {
    sharedValue<SHOP::Shared>().NoSkin = NomerSelect;
    if (AudioSource* source = object().component<AudioSource>()) source->playOneShot(Oksound.name);
}

} // namespace rd
