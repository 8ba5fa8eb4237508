#pragma once
// DaylyR: the bonus screen's intro. After a configured pause it takes the opening text and the fade
// away and brings the reward wheel on.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class DaylyR : public Behaviour {
public:
    static constexpr std::string_view kClassName = "DaylyR";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<DaylyR>& c);

    /// The opening text, hidden once Time has passed (scene data).
    Ref<Object> OpText;
    /// The wheel, shown once Time has passed (scene data).
    Ref<Object> Rulet;
    /// The fade veil, hidden once Time has passed (scene data).
    Ref<Object> fADEIN;
    float Time = 0; ///< seconds of game time before the wheel comes on

    void onStart() override;

    Sequence FinishNow();
};

} // namespace rd
