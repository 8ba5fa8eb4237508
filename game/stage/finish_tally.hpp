#pragma once
// FinishTally: the finish panel counts the stage's rings up, as the finish recorded them, in the seconds
// before the results screen, lighting each star as the count passes its threshold (the stage's own, the
// ones the finish judged the stars by). It starts when the panel shows and changes nothing recorded.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class FinishTally : public Behaviour {
public:
    static constexpr std::string_view kClassName = "FinishTally";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<FinishTally>& c);

    Ref<Text> Count;       ///< "N rings", counted up (scene data)
    Ref<Object> Star1;     ///< the stars, images lit as the count passes their thresholds (scene data)
    Ref<Object> Star2;
    Ref<Object> Star3;
    SpriteAsset LitSprite;
    /// Frames the count takes to reach the stage's rings, however many they are.
    int32_t CountFrames = 90;

    void onUpdate() override;

    /// The count shown after `frames` frames of counting toward `total`.
    static int32_t countAfter(int32_t total, int32_t frames, int32_t countFrames);

private:
    int32_t m_frames = 0;
    int32_t m_shown = -1;
};

} // namespace rd
