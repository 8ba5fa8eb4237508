#pragma once
// CamFolow: keeps the stage camera level with the character along the stage's long axis, and freezes
// it once the stage is over so the character leaps or sinks out of a still frame.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

class Engine;
template <class T>
class ClassBuilder;

class CamFolow : public Behaviour {
public:
    static constexpr std::string_view kClassName = "CamFolow";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<CamFolow>& c);

    /// The character the camera keeps level with along x; let go once the stage ends (scene data).
    Ref<Object> Target;

    /// What every CamFolow of one engine shares; it lasts across scene loads.
    struct Shared {
        /// The stage camera stands still: set when the stage ends (won or failed), cleared when a stage
        /// camera starts.
        bool FinishOn = false;
    };
    static Shared& shared(Engine& engine);

    void onStart() override;
    void onLateUpdate() override;
};

} // namespace rd
