#pragma once
// PrizeLabel: the words on a segment of the reward wheel, so the player sees what each colour pays
// before flicking. It reads the prize from the wheel's own table by the segment's tag, so the label and
// the payout never differ. The label stands in the world (its object sits outside any interface tree)
// and follows its segment round as the wheel turns, a little inside the rim and in front of the face;
// it is blank while the wheel is not shown.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class PrizeLabel : public Behaviour {
public:
    static constexpr std::string_view kClassName = "PrizeLabel";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<PrizeLabel>& c);

    Ref<Object> Segment; ///< the segment's volume, whose tag names its prize (scene data)
    float Inset = 0.7f;  ///< where along the way from the wheel's hub to the segment the label sits
    glm::vec3 Lift{0.2f, 0.0f, 0.0f}; ///< world units from the wheel's face toward the camera

    void onLateUpdate() override;
};

} // namespace rd
