#pragma once
// BannerBand: the band under the top counters, above the highest point of a full leap, where the
// stage's title and its banner texts (combo, combo broken, gold, hit) print, so none of them ever covers
// the character. They share the band: while any banner text is up the title steps aside, and it comes
// back once they are all gone. It decides nothing of when a banner shows.

#include <array>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class BannerBand : public Behaviour {
public:
    static constexpr std::string_view kClassName = "BannerBand";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<BannerBand>& c);

    Ref<Object> Title;   ///< the stage's title (scene data)
    Ref<Object> Banner1; ///< the banner texts that take the band over while shown (scene data)
    Ref<Object> Banner2;
    Ref<Object> Banner3;
    Ref<Object> Banner4;

    void onLateUpdate() override;
};

} // namespace rd
