/*
 * Each frame it gathers whether at least one banner is up and gives the title the opposite state;
 * unset banners count as hidden.
 */
#include "game/stage/banner_band.hpp"

#include "platform/core/class_registry.hpp"

namespace rd {

void BannerBand::describe(ClassBuilder<BannerBand>& c) {
    c.field("Title", &BannerBand::Title)
        .field("Banner1", &BannerBand::Banner1)
        .field("Banner2", &BannerBand::Banner2)
        .field("Banner3", &BannerBand::Banner3)
        .field("Banner4", &BannerBand::Banner4);
}

void BannerBand::onLateUpdate() {
    // After the frame's sequences, which show and hide the banners.
    bool bannerUp = false;
    for (const Ref<Object>* banner : {&Banner1, &Banner2, &Banner3, &Banner4})
        bannerUp = bannerUp || (*banner && (*banner)->activeSelf());
    // Equal flags mean the title is in the wrong state, so `setActive` is called only when a
    // change is needed.
    if (Title && Title->activeSelf() == bannerUp) Title->setActive(!bannerUp);
}

} // namespace rd
