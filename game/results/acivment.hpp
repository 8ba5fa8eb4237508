#pragma once
// Acivment: the achievements screen. Nine slots show their own picture once earned and a shared locked
// picture before; tapping a slot says how to earn it. It only reads the saved progress.

#include <string_view>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Acivment : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Acivment";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Acivment>& c);

    // The nine slots, each an object with an image.
    /// Achievement 1's tile (1000 green rings); wears ONAciv1 once earned (scene data).
    Ref<Object> Aciv1;
    /// Achievement 2's tile (5000 green rings); wears ONAciv2 once earned (scene data).
    Ref<Object> Aciv2;
    /// Achievement 3's tile (10000 green rings); wears ONAciv3 once earned (scene data).
    Ref<Object> Aciv3;
    /// Achievement 4's tile (100 gold rings); wears ONAciv4 once earned (scene data).
    Ref<Object> Aciv4;
    /// Achievement 5's tile (500 gold rings); wears ONAciv5 once earned (scene data).
    Ref<Object> Aciv5;
    /// Achievement 6's tile (1000 gold rings); wears ONAciv6 once earned (scene data).
    Ref<Object> Aciv6;
    /// Achievement 7's tile (a week of days in a row); wears ONAciv7 once earned (scene data).
    Ref<Object> Aciv7;
    /// Achievement 8's tile (two weeks of days in a row); wears ONAciv8 once earned (scene data).
    Ref<Object> Aciv8;
    /// Achievement 9's tile (a month of days in a row); wears ONAciv9 once earned (scene data).
    Ref<Object> Aciv9;
    SpriteAsset BtDisable; ///< the picture of a slot not yet earned
    // The picture of each earned slot.
    /// The picture achievement 1's tile wears once earned (scene data).
    SpriteAsset ONAciv1;
    /// The picture achievement 2's tile wears once earned (scene data).
    SpriteAsset ONAciv2;
    /// The picture achievement 3's tile wears once earned (scene data).
    SpriteAsset ONAciv3;
    /// The picture achievement 4's tile wears once earned (scene data).
    SpriteAsset ONAciv4;
    /// The picture achievement 5's tile wears once earned (scene data).
    SpriteAsset ONAciv5;
    /// The picture achievement 6's tile wears once earned (scene data).
    SpriteAsset ONAciv6;
    /// The picture achievement 7's tile wears once earned (scene data).
    SpriteAsset ONAciv7;
    /// The picture achievement 8's tile wears once earned (scene data).
    SpriteAsset ONAciv8;
    /// The picture achievement 9's tile wears once earned (scene data).
    SpriteAsset ONAciv9;
    Ref<Text> InfoText; ///< the info line under the slots

    /// Sets the slot pictures once; they do not follow changes while the screen is open.
    void onStart() override;

    // Each slot's button: shows how to earn that slot, earned or not.
    void klickAciv1();
    void klickAciv2();
    void klickAciv3();
    void klickAciv4();
    void klickAciv5();
    void klickAciv6();
    void klickAciv7();
    void klickAciv8();
    void klickAciv9();

    /// Whether slot 1..9 counts as earned by the saved progress of this store.
    bool earned(int slot) const;

private:
    void info(int slot);
};

} // namespace rd
