#pragma once
// Music: the background music switcher. It owns six music objects, each playing its looping piece
// while active, and every frame makes the one that belongs to the showing scene's index active and the
// others inactive (the table in game/scene_table.hpp). Some indices change nothing, so the previous
// screen's music plays on into them.
// Its object survives every scene load; the music objects are its children so they survive with it.

#include <array>
#include <optional>
#include <string_view>

#include "game/scene_table.hpp"
#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Music : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Music";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Music>& c);

    /// Menu music.
    Ref<Object> MusicMenu;
    /// Stage music, first set of stages.
    Ref<Object> MusicGame;
    /// Map music.
    Ref<Object> MusicMap;
    /// Stage music, second set of stages.
    Ref<Object> MusicGame2;
    /// Stage music, third set of stages.
    Ref<Object> MusicGame3;
    /// A further piece, switched off wherever the switcher acts and never on.
    Ref<Object> MusicGameFin;

    static_assert(scene_table::kPieceCount == 6, "one object per piece of the scene table");
    /// Which of the six objects, in field order, are on at this scene index; nothing for an index
    /// that keeps whatever plays.
    static std::optional<std::array<bool, 6>> RowFor(int sceneIndex);

    void onCreate() override { keepAlive(); }
    void onUpdate() override;
};

} // namespace rd
