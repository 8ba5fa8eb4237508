#pragma once
// The values each saved key can hold when the game itself wrote it: what a progress file taken from
// outside is checked against before it may replace the player's progress. Every key of keys::All has
// a range here (the build checks it), so a key added there must be given one.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "game/progress/achievements.hpp"
#include "game/progress/keys.hpp"

namespace rd::keys {

struct KeyRange {
    int32_t min = 0;
    int32_t max = 0;
    constexpr bool holds(int32_t value) const { return value >= min && value <= max; }
};

namespace detail {
inline constexpr int32_t kCounterMax = std::numeric_limits<int32_t>::max(); // totals saturate there

template <std::size_t N>
constexpr bool among(const std::array<std::string_view, N>& family, std::string_view key) {
    for (std::string_view k : family)
        if (k == key) return true;
    return false;
}
} // namespace detail

/// The range of a key of the game; empty for a key the game does not have.
constexpr std::optional<KeyRange> rangeOf(std::string_view key) {
    using detail::kCounterMax;
    if (key == NoLv) return KeyRange{0, kStageCount};
    if (key == StarGet) return KeyRange{0, 3};
    if (key == StarAll) return KeyRange{0, 3 * kStageCount};
    if (key == SaveLastTime) return KeyRange{0, 31};
    if (key == FristPlay) return KeyRange{0, 1};
    if (key == USESkin) return KeyRange{0, kSkinCount};
    if (key == RingGet || key == RingSaveOld || key == AllSaveGreenRings || key == AllSaveGoldRings || key == AllRed ||
        key == AllFail || key == JumpSUM || key == DaySUM || key == Daycount)
        return KeyRange{0, kCounterMax};
    if (detail::among(Star, key)) return KeyRange{0, 3};
    if (detail::among(NoticeFlags, key)) return KeyRange{achievements::kNotEarned, achievements::kNoticeClosed};
    if (detail::among(Skin, key) || detail::among(Level, key)) return KeyRange{0, 1};
    return std::nullopt;
}

namespace detail {
constexpr bool everyKeyHasARange() {
    for (std::string_view k : All)
        if (!rangeOf(k)) return false;
    return true;
}
static_assert(everyKeyHasARange(), "a key of keys::All has no range in rangeOf(): give it one");
} // namespace detail

} // namespace rd::keys
