#pragma once
// The consecutive-day streak rule, kept in one place for the two screens that record a day's visit.

#include <cstdint>

#include "game/progress/saturating.hpp"

namespace rd {

/// The streak after a visit on day `dayNow` of the month when the previous visit was recorded on day
/// `daySave`: one more than `stored` for the very next day of the same month, otherwise 0.
constexpr int32_t nextStreak(int32_t stored, int32_t daySave, int32_t dayNow) {
    return int64_t{dayNow} - int64_t{daySave} == 1 ? saturatingAdd(stored, 1) : 0;
}

} // namespace rd
