#pragma once
// TouchClose: a three-page info panel. Each press anywhere on the screen clicks and turns to the next
// page; after the third page the panel closes and its confirmation button shows.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class TouchClose : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TouchClose";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<TouchClose>& c);

    /// The info panel, hidden after the third page.
    Ref<Object> Info;
    /// The button shown after the third page.
    Ref<Object> GotItBtn;
    /// Presses counted so far; it only grows, and stops at the 32-bit limit.
    int32_t Klick = 0;
    /// The label that shows the current page.
    Ref<Text> info;
    /// The first page's text, shown after the first press (scene data).
    std::string Tutor1;
    /// The second page's text, shown after the second press (scene data).
    std::string Tutor2;
    /// The third page's text, shown after the third press (scene data).
    std::string Tutor3;
    /// The click of a press.
    SoundClip Klicking;
    /// The object whose audio source plays the click.
    Ref<Object> SoundOBj;

    void onUpdate() override;
};

} // namespace rd
