#pragma once
// Every key of the saved-progress store, each defined once. Game code names these constants; no key is
// assembled from pieces at run time. Every value is an integer, and 0 always means "nothing yet".

#include <array>
#include <cstddef>
#include <string_view>

namespace rd::keys {

inline constexpr int kStageCount = 19;
inline constexpr int kSkinCount = 16;
inline constexpr int kFirstLevelPage = 2;
inline constexpr int kLastLevelPage = 12;

// Stage hand-over
inline constexpr std::string_view NoLv = "NoLv";       ///< stage chosen on the map, 1..19; 0 before any choice
inline constexpr std::string_view StarGet = "StarGet"; ///< stars of the stage just finished, 0..3
inline constexpr std::string_view RingGet = "RingGet"; ///< rings the finished stage adds to the bank, >= 0

// Ring bank and lifetime counters
inline constexpr std::string_view RingSaveOld = "RingSaveOld";             ///< spendable ring bank, >= 0
inline constexpr std::string_view AllSaveGreenRings = "AllSaveGreenRings"; ///< lifetime banked rings, >= 0; not lowered by spending
inline constexpr std::string_view AllSaveGoldRings = "AllSaveGoldRings";   ///< lifetime gold rings, >= 0
inline constexpr std::string_view AllRed = "AllRed";                       ///< lifetime combo-breaking red rings, >= 0
inline constexpr std::string_view AllFail = "AllFail";                     ///< lifetime failed stages, >= 0
inline constexpr std::string_view JumpSUM = "JumpSUM";                     ///< lifetime jumps out of the water, >= 0

// Stars: best star count per stage, 0..3; Star[n - 1] belongs to stage n.
inline constexpr std::array<std::string_view, kStageCount> Star = {
    "Star1",  "Star2",  "Star3",  "Star4",  "Star5",  "Star6",  "Star7",  "Star8",  "Star9",  "Star10",
    "Star11", "Star12", "Star13", "Star14", "Star15", "Star16", "Star17", "Star18", "Star19",
};
inline constexpr std::string_view StarAll = "StarAll"; ///< cached star total, 0..57; the ring bank screen sums it

// Days and first run
inline constexpr std::string_view SaveLastTime = "SaveLastTime"; ///< day of month of the last visit, 1..31; 0 before any
inline constexpr std::string_view DaySUM = "DaySUM";             ///< times the daily-check screen has started, >= 0
inline constexpr std::string_view Daycount = "Daycount";         ///< consecutive-day streak, >= 0
inline constexpr std::string_view FristPlay = "FristPlay";       ///< first run completed: 0 no, 1 yes

// Achievement notice flags; their values and what earns each are in game/progress/achievements.hpp.
inline constexpr std::string_view Tsilver = "Tsilver";         ///< star total exactly 27
inline constexpr std::string_view TBronze = "TBronze";         ///< star total exactly 48
inline constexpr std::string_view TGold = "TGold";             ///< star total exactly 57
inline constexpr std::string_view GRings1000 = "1000GRings";   ///< lifetime banked rings >= 1000
inline constexpr std::string_view GRings5000 = "5000GRings";   ///< lifetime banked rings >= 5000
inline constexpr std::string_view GRings10000 = "10000GRings"; ///< lifetime banked rings >= 10000
inline constexpr std::string_view GLDr100 = "100GLDr";         ///< lifetime gold rings >= 100
inline constexpr std::string_view GLDr500 = "500GLDr";         ///< lifetime gold rings >= 500
inline constexpr std::string_view GLDr1000 = "1000GLDr";       ///< lifetime gold rings >= 1000
inline constexpr std::string_view OneWeak = "OneWeak";         ///< streak exactly 7
inline constexpr std::string_view TwoWeak = "TwoWeak";         ///< streak exactly 14
inline constexpr std::string_view OneMonth = "OneMonth";       ///< streak exactly 30

// Skins: owned, 0 no / 1 yes; Skin[n - 1] belongs to skin n.
// "Skin1" is never written: skin 1 counts as owned while it reads 0.
inline constexpr std::array<std::string_view, kSkinCount> Skin = {
    "Skin1", "Skin2",  "Skin3",  "Skin4",  "Skin5",  "Skin6",  "Skin7",  "Skin8",
    "Skin9", "Skin10", "Skin11", "Skin12", "Skin13", "Skin14", "Skin15", "Skin16",
};
inline constexpr std::string_view USESkin = "USESkin"; ///< skin worn, 1..16; 0 keeps the default look

// Map pages: page n is unlocked when its key reads 1, any other value means locked; nothing writes them.
// Level[n - kFirstLevelPage] belongs to page n.
inline constexpr std::array<std::string_view, kLastLevelPage - kFirstLevelPage + 1> Level = {
    "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Level9", "Level10", "Level11", "Level12",
};

/// The star key of stage 1..19; an empty view for any other number.
constexpr std::string_view starKey(int stage) {
    return stage >= 1 && stage <= kStageCount ? Star[static_cast<size_t>(stage - 1)] : std::string_view{};
}

/// The ownership key of skin 1..16; an empty view for any other number.
constexpr std::string_view skinKey(int skin) {
    return skin >= 1 && skin <= kSkinCount ? Skin[static_cast<size_t>(skin - 1)] : std::string_view{};
}

/// The unlock key of map page 2..12; an empty view for any other number.
constexpr std::string_view levelKey(int page) {
    return page >= kFirstLevelPage && page <= kLastLevelPage ? Level[static_cast<size_t>(page - kFirstLevelPage)]
                                                            : std::string_view{};
}

/// The twelve achievement notice flags.
inline constexpr std::array<std::string_view, 12> NoticeFlags = {
    Tsilver, TBronze, TGold, GRings1000, GRings5000, GRings10000,
    GLDr100, GLDr500, GLDr1000, OneWeak,  TwoWeak,    OneMonth,
};

namespace detail {
inline constexpr std::array<std::string_view, 14> kSingles = {
    NoLv, StarGet, RingGet, RingSaveOld, AllSaveGreenRings, AllSaveGoldRings, AllRed,
    AllFail, JumpSUM, StarAll, SaveLastTime, DaySUM, Daycount, FristPlay,
};
inline constexpr size_t kAllCount = kSingles.size() + Star.size() + NoticeFlags.size() + Skin.size() + 1 + Level.size();

constexpr std::array<std::string_view, kAllCount> gatherAll() {
    std::array<std::string_view, kAllCount> all{};
    size_t n = 0;
    for (auto k : kSingles) all[n++] = k;
    for (auto k : Star) all[n++] = k;
    for (auto k : NoticeFlags) all[n++] = k;
    for (auto k : Skin) all[n++] = k;
    all[n++] = USESkin;
    for (auto k : Level) all[n++] = k;
    return all;
}
} // namespace detail

/// Every key of the store, once each (fresh-install checks, tools).
inline constexpr std::array<std::string_view, detail::kAllCount> All = detail::gatherAll();

} // namespace rd::keys
