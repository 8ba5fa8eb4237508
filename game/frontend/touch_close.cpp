/*
 * A press counter drives a short tutorial: counts 1 to 3 put Tutor1 to Tutor3 in the text, and
 * from 4 on GotItBtn is shown and Info hidden. The state is applied again every frame from the
 * count alone.
 */
#include "game/frontend/touch_close.hpp"

#include "game/progress/saturating.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/input.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void TouchClose::describe(ClassBuilder<TouchClose>& c) {
    // Info and info are two fields: the first is the object that gets hidden, the second the text
    // that gets written.
    c.field("Info", &TouchClose::Info)
        .field("GotItBtn", &TouchClose::GotItBtn)
        .field("Klick", &TouchClose::Klick)
        .field("info", &TouchClose::info)
        .field("Tutor1", &TouchClose::Tutor1)
        .field("Tutor2", &TouchClose::Tutor2)
        .field("Tutor3", &TouchClose::Tutor3)
        .field("Klicking", &TouchClose::Klicking)
        .field("SoundOBj", &TouchClose::SoundOBj);
}

void TouchClose::onUpdate() {
    if (input().pointerDown) {
        AudioSource* source = SoundOBj ? SoundOBj->component<AudioSource>() : nullptr;
        if (source && !Klicking.empty()) source->playOneShot(Klicking.name);
        // Saturating, so the count stays at its maximum instead of wrapping round and leaving the
        // last branch.
        Klick = saturatingAdd(Klick, 1);
    }
    auto page = [this](const std::string& text) {
        if (info) info->setText(text);
    };
    if (Klick == 1) page(Tutor1);
    else if (Klick == 2) page(Tutor2);
    else if (Klick == 3) page(Tutor3);
    else if (Klick >= 4) {
        if (GotItBtn) GotItBtn->setActive(true);
        if (Info) Info->setActive(false);
    }
}

} // namespace rd
