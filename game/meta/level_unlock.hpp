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

    /// Stage 2's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock2;
    /// Stage 3's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock3;
    /// Stage 4's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock4;
    /// Stage 5's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock5;
    /// Stage 6's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock6;
    /// Stage 7's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock7;
    /// Stage 8's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock8;
    /// Stage 9's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock9;
    /// Stage 10's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock10;
    /// Stage 11's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock11;
    /// Stage 12's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock12;
    /// Stage 13's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock13;
    /// Stage 14's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock14;
    /// Stage 15's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock15;
    /// Stage 16's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock16;
    /// Stage 17's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock17;
    /// Stage 18's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock18;
    /// Stage 19's lock, hidden once the star total (StarAll) reaches the stage's threshold (scene data).
    Ref<Object> Lock19;
    /// The notice that more stars are needed, which CloseMustH hides (scene data).
    Ref<Object> MustHave;

    void onStart() override;
    void onUpdate() override;

    void CloseMustH();

private:
    /// Hides the locks whose threshold the star total has reached; never shows one.
    void updateLocks();
};

} // namespace rd
