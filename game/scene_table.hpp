#pragma once
// What each scene index means to the game beyond its scene: the music the switcher plays there and
// whether the banner shows. The music switcher (frontend/music) and the banner (ads/iklan_banner) go by
// the showing scene's index, as in scenes/scene_list.json; this table names the scene of every row so a
// reader sees which screen a row is for, and a test holds the names against the list, so a scene added
// to the list without a row here fails the build's tests instead of silently keeping the last music.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace rd::scene_table {

/// The music pieces of the switcher, in the order of its fields.
enum class Piece { Menu, Game, Map, Game2, Game3, GameFin };
inline constexpr std::size_t kPieceCount = 6;

struct Row {
    std::string_view scene;
    /// The piece switched on here; none: whatever plays goes on playing (the screen before chose it).
    std::optional<Piece> music;
    bool banner; ///< the banner shows while this scene is on screen
};

inline constexpr std::optional<Piece> kPlaysOn = std::nullopt;

/// By scene index. An index past the end (or below 0) keeps the music and hides the banner.
inline constexpr std::array<Row, 31> kRows = {{
    {"Launch", Piece::Menu, false}, // the game starts up under the menu music, with no banner yet
    {"Menu", Piece::Menu, true},
    {"Training", kPlaysOn, true},   // from the menu: its music plays on
    {"Load", kPlaysOn, false},      // the map's music plays on until the stage starts
    {"Lv1", Piece::Game, true},
    {"Lv2", Piece::Game, true},
    {"Lv3", Piece::Game, true},
    {"Lv4", Piece::Game, true},
    {"Lv5", Piece::Game, true},
    {"Lv6", Piece::Game, true},
    {"Lv7", Piece::Game, true},
    {"Lv8", Piece::Game, true},
    {"Lv9", Piece::Game, true},
    {"Lv10", Piece::Game2, true},
    {"Lv11", Piece::Game2, true},
    {"Lv12", Piece::Game2, true},
    {"Lv13", Piece::Game2, true},
    {"Lv14", Piece::Game2, true},
    {"Lv15", Piece::Game2, true},
    {"Lv16", Piece::Game2, true},
    {"Lv17", Piece::Game3, true},
    {"Lv18", Piece::Game3, true},
    {"Lv19", kPlaysOn, true},       // the last stage keeps what it was loaded with (the map's, through Load)
    {"Score", kPlaysOn, true},      // straight from a stage: that stage's music plays on
    {"Map", Piece::Map, true},
    {"Achievements", Piece::Map, true},
    {"Trophies", Piece::Map, true},
    {"Shop", kPlaysOn, true},       // from the menu: its music plays on
    {"Bonus", Piece::Menu, true},
    {"RingBank", kPlaysOn, true},   // from the menu: its music plays on
    {"Watch", Piece::Game, false},  // a run watched from a link: its stage's music, nothing over the run
}};

/// The row of a scene index; none for an index the table does not have.
constexpr const Row* rowAt(int sceneIndex) {
    return sceneIndex >= 0 && static_cast<std::size_t>(sceneIndex) < kRows.size()
               ? &kRows[static_cast<std::size_t>(sceneIndex)]
               : nullptr;
}

} // namespace rd::scene_table
