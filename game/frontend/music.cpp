#include "game/frontend/music.hpp"

#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void Music::describe(ClassBuilder<Music>& c) {
    c.field("MusicMenu", &Music::MusicMenu)
        .field("MusicGame", &Music::MusicGame)
        .field("MusicMap", &Music::MusicMap)
        .field("MusicGame2", &Music::MusicGame2)
        .field("MusicGame3", &Music::MusicGame3)
        .field("MusicGameFin", &Music::MusicGameFin)
        .keepsAlive();
}

std::optional<std::array<bool, 6>> Music::RowFor(int i) {
    //                         Menu   Game   Map    Game2  Game3  GameFin
    if (i == 0 || i == 1 || i == 28) return {{true, false, false, false, false, false}};
    if (i >= 4 && i <= 12) return {{false, true, false, false, false, false}};
    if (i >= 13 && i <= 19) return {{false, false, false, true, false, false}};
    if (i == 20 || i == 21) return {{false, false, false, false, true, false}};
    if (i >= 24 && i <= 26) return {{false, false, true, false, false, false}};
    return std::nullopt; // 2, 3, 22, 23, 27, 29 and above, negative: the music plays on
}

void Music::onUpdate() {
    const auto row = RowFor(scenes().activeIndex());
    if (!row) return;
    const Ref<Object>* pieces[] = {&MusicMenu, &MusicGame, &MusicMap, &MusicGame2, &MusicGame3, &MusicGameFin};
    // Setting the state an object already has changes nothing, so a piece starts only when its
    // object turns on and is never restarted by the repeat.
    for (std::size_t k = 0; k < 6; ++k)
        if (*pieces[k]) (*pieces[k])->setActive((*row)[k]);
}

} // namespace rd
