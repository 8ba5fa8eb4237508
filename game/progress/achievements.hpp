#pragma once
// The twelve achievements, once: which saved flag each one raises, what earns it, and the words of its
// notice. The ring bank screen awards them and shows their notices, the achievements screen shows the
// ones it has a slot for, the trophies screen lets the player look at the trophies earned. Each screen
// reads this table; none keeps a threshold of its own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/progress/keys.hpp"

namespace rd::achievements {

/// The values an achievement's notice flag takes in the store.
inline constexpr int32_t kNotEarned = 0;     ///< the condition never held while the ring bank was open
inline constexpr int32_t kNoticePending = 1; ///< earned; the ring bank shows its notice until it is closed
inline constexpr int32_t kNoticeClosed = 2;  ///< earned and its notice closed; it never shows again

/// What an achievement counts.
enum class Measure {
    StarTotal,  ///< the star total of every stage, as the ring bank computed it when it started
    GreenRings, ///< lifetime banked rings (keys::AllSaveGreenRings)
    GoldRings,  ///< lifetime gold rings (keys::AllSaveGoldRings)
    DayStreak,  ///< the day streak (keys::Daycount), as the ring bank read it when it started
};

struct Achievement {
    std::string_view flag; ///< its notice flag in the store
    Measure measure;
    /// Lifetime totals earn at this value or above; the star total and the streak only at exactly it,
    /// so a total that steps over the value never earns it.
    int32_t threshold;
    std::string_view noticeTitle; ///< the notice's words, letter for letter
    std::string_view noticeBody;
};

constexpr bool earnsAtOrAbove(Measure m) { return m == Measure::GreenRings || m == Measure::GoldRings; }

/// Each achievement's place in kAll; also the order the notices are awarded, shown and closed in: when
/// several are pending, the latest of them is the one on screen.
enum Id : std::size_t {
    SilverTrophy,
    BronzeTrophy,
    GoldTrophy,
    GreenRings1000,
    GreenRings5000,
    GreenRings10000,
    GoldRings100,
    GoldRings500,
    GoldRings1000,
    OneWeekStreak,
    TwoWeekStreak,
    OneMonthStreak,
    kCount,
};

inline constexpr std::array<Achievement, kCount> kAll = {{
    {keys::Tsilver, Measure::StarTotal, 27, "YOU HAD UNLOCK", "SILVER TROPHY"},
    {keys::TBronze, Measure::StarTotal, 48, "YOU HAD UNLOCK", "BRONZE TROPHY"},
    {keys::TGold, Measure::StarTotal, 57, "YOU HAD UNLOCK", "GOLD TROPHY"},
    {keys::GRings1000, Measure::GreenRings, 1000, "YOU HAVE REACHED", "1000 Green Rings"},
    {keys::GRings5000, Measure::GreenRings, 5000, "YOU HAVE REACHED", "5000 Green Rings"},
    {keys::GRings10000, Measure::GreenRings, 10000, "YOU HAVE REACHED", "10000 Green Rings"},
    {keys::GLDr100, Measure::GoldRings, 100, "YOU HAVE REACHED", "100 Gold Rings"},
    {keys::GLDr500, Measure::GoldRings, 500, "YOU HAVE REACHED", "500 Gold Rings"},
    {keys::GLDr1000, Measure::GoldRings, 1000, "YOU HAVE REACHED", "1000 Gold Rings"},
    {keys::OneWeak, Measure::DayStreak, 7, "YOU HAVE REACHED", "OneWeak in row "},
    {keys::TwoWeak, Measure::DayStreak, 14, "YOU HAVE REACHED", "TwoWeak in row"},
    {keys::OneMonth, Measure::DayStreak, 30, "YOU HAVE REACHED", "OneMonth in row"},
}};

constexpr const Achievement& of(Id id) { return kAll[id]; }

/// Whether a measured value earns the achievement.
constexpr bool holds(const Achievement& a, int32_t value) {
    return earnsAtOrAbove(a.measure) ? value >= a.threshold : value == a.threshold;
}

// The table covers every notice flag, in the store's order of them.
static_assert([] {
    for (std::size_t n = 0; n < kAll.size(); ++n)
        if (kAll[n].flag != keys::NoticeFlags[n]) return false;
    return kAll.size() == keys::NoticeFlags.size();
}());

} // namespace rd::achievements
