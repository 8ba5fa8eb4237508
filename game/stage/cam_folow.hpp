#pragma once
// CamFolow: keeps the stage camera level with the character along the stage's long axis, and freezes
// it once the stage is over so the character leaps or sinks out of a still frame.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class CamFolow : public Behaviour {
public:
    static constexpr std::string_view kClassName = "CamFolow";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<CamFolow>& c);

    Ref<Object> Target;

    /// The stage's camera freeze flag, one for the whole process; cleared when a stage camera starts.
    static inline bool FinishOn = false;

    void onStart() override { FinishOn = false; }
    void onLateUpdate() override;
};

} // namespace rd
