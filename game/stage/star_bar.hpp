#pragma once
// StarBar: the stage's rings shown as progress toward its stars, so the goal is always in view. The bar
// fills with the ring counter against the third star's threshold; each of its three notches sits where
// its star's threshold falls on the bar, is labelled with that threshold and lights in the frame the
// counter reaches it (and dims again if red rings take the counter back below). The thresholds are the
// controller's own, the ones the finish judges the stars by. It changes nothing of the controller.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class StarBar : public Behaviour {
public:
    static constexpr std::string_view kClassName = "StarBar";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<StarBar>& c);

    Ref<Object> Player;     ///< the object with the controller
    Ref<FilledImage> Fill;  ///< fills with the ring counter against the third threshold
    Ref<Object> Notch1;     ///< the first star's notch: an Image placed along the bar
    Ref<Object> Notch2;
    Ref<Object> Notch3;
    Ref<Text> Label1;       ///< the first star's threshold, under its notch
    Ref<Text> Label2;
    Ref<Text> Label3;
    SpriteAsset LitSprite;  ///< a notch whose star the counter has reached
    SpriteAsset DimSprite;  ///< a notch still to reach

    void onStart() override;
    void onLateUpdate() override;

    /// Where a threshold sits along a bar that ends at the third one: 0 to 1.
    static float placeOf(int32_t threshold, int32_t third);
    /// Whether notch n (0 to 2) is lit.
    bool lit(int n) const { return m_lit[static_cast<std::size_t>(n)]; }

private:
    std::array<int32_t, 3> m_thresholds{};
    std::array<bool, 3> m_lit{};
    std::array<Object*, 3> notches() const;
};

} // namespace rd
