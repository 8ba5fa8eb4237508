#pragma once
// RingMarker: shows a ring's mark, or puts the marked picture on a ring icon, when the player has turned
// ring marks on, so the kinds of ring differ by shape as well as colour: the ring's `Mark` object (a
// badge in its hole) is shown, and its object's Image takes `MarkedSprite`. With marks off nothing changes.

#include <string_view>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/store/player_settings.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class RingMarker : public Behaviour {
public:
    static constexpr std::string_view kClassName = "RingMarker";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<RingMarker>& c);
    /// The player's choice, in the settings file: a shape on each kind of ring besides its colour.
    static constexpr SettingSwitch kSetting{"RingMarks", false};

    /// The ring's mark, shown with marks on (scene data; it starts hidden).
    Ref<Object> Mark;
    /// The icon's sprite with its mark (scene data); empty: the image is left alone.
    SpriteAsset MarkedSprite;

    void onStart() override;
};

} // namespace rd
