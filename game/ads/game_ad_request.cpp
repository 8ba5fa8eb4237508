/*
 * Builds one fixed request through a chained builder; it takes no input and keeps no state.
 */
#include "game/ads/game_ad_request.hpp"

namespace rd {

ads::AdRequest buildGameAdRequest() {
    return ads::AdRequestBuilder()
        .addKeyword("game")
        .setGender(ads::Gender::Male)
        .setBirthday(1985, 1, 1, 0, 0)
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF")
        .build();
}

} // namespace rd
