#pragma once
// ChargeMeter: the gauge that shows how far the jump is charged while the pointer is held, so a player
// can learn the timing. It reads the controller each frame after everyone has moved: it shows while
// the controller is charging, fills with the charge against the cap and lights its full mark once the
// charge stands at the cap. The charge grows in scaled time, so during a slow motion the gauge fills
// as slowly as the charge does. It changes nothing of the controller.

#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class ChargeMeter : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ChargeMeter";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<ChargeMeter>& c);

    /// The charge at which the controller caps the jump.
    static constexpr float kFullCharge = 4000.0f;

    Ref<Object> Player;       ///< the object with the controller
    Ref<Object> Gauge;        ///< shown while charging
    Ref<FilledImage> Fill;    ///< fills with the charge
    Ref<Object> FullMark;     ///< shown once the charge is full
    glm::vec4 FillColor{0.3f, 0.85f, 1.0f, 1.0f};
    glm::vec4 FullColor{1.0f, 0.85f, 0.2f, 1.0f};

    void onStart() override;
    void onLateUpdate() override;

    /// The gauge's fill for a charge: its share of the cap, 0 to 1.
    static float fillFor(float charge);
};

} // namespace rd
