#include "game/frontend/music.hpp"

#include "game/scene_table.hpp"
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
    const scene_table::Row* row = scene_table::rowAt(i);
    if (!row || !row->music) return std::nullopt; // the music plays on
    std::array<bool, 6> on{};
    on[static_cast<std::size_t>(*row->music)] = true;
    return on;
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
