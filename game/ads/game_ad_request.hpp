#pragma once
// The ad request every placement of the game builds, new for every load.

#include "platform/ads/ad_request.hpp"

namespace rd {

ads::AdRequest buildGameAdRequest();

} // namespace rd
