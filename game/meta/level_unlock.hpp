#pragma once
// LevelUnlock: the map's lock controller. It hides the lock overlay of each stage whose star threshold
// the player's star total has reached, and closes the must-have panel.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class LevelUnlock : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LevelUnlock";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<LevelUnlock>& c);

    Ref<Object> Lock2;
    Ref<Object> Lock3;
    Ref<Object> Lock4;
    Ref<Object> Lock5;
    Ref<Object> Lock6;
    Ref<Object> Lock7;
    Ref<Object> Lock8;
    Ref<Object> Lock9;
    Ref<Object> Lock10;
    Ref<Object> Lock11;
    Ref<Object> Lock12;
    Ref<Object> Lock13;
    Ref<Object> Lock14;
    Ref<Object> Lock15;
    Ref<Object> Lock16;
    Ref<Object> Lock17;
    Ref<Object> Lock18;
    Ref<Object> Lock19;
    Ref<Object> MustHave;

    void onStart() override;
    void onUpdate() override;

    void CloseMustH();

private:
    /// Hides the locks whose threshold the star total has reached; never shows one.
    void updateLocks();
};

} // namespace rd
