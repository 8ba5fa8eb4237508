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
    Ref<Object> Aciv1;
    Ref<Object> Aciv2;
    Ref<Object> Aciv3;
    Ref<Object> Aciv4;
    Ref<Object> Aciv5;
    Ref<Object> Aciv6;
    Ref<Object> Aciv7;
    Ref<Object> Aciv8;
    Ref<Object> Aciv9;
    SpriteAsset BtDisable; ///< the picture of a slot not yet earned
    // The picture of each earned slot.
    SpriteAsset ONAciv1;
    SpriteAsset ONAciv2;
    SpriteAsset ONAciv3;
    SpriteAsset ONAciv4;
    SpriteAsset ONAciv5;
    SpriteAsset ONAciv6;
    SpriteAsset ONAciv7;
    SpriteAsset ONAciv8;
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
