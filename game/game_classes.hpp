#pragma once
// The game's behaviour classes, registered once so scene files can name them. A new behaviour is added
// to registerGameClasses in game_classes.cpp (game/README.md says what else a new class needs); one left
// out is an "unknown class" to the scene loader. The game's own settings are added the same way, to
// registerGameSettings, and the words the drawing hosts write over the game are gameHostTexts'.

#include "platform/ui/host_texts.hpp"

namespace rd {

class ClassRegistry;
class PlayerSettings;

/// Adds every behaviour class of the game to the registry.
void registerGameClasses(ClassRegistry& registry);
/// Adds the game's own settings (beside the engine's volumes and motion) to the player's settings.
void registerGameSettings(PlayerSettings& settings);
/// The words a drawing host writes of its own over the game (its veils, its window's title).
HostTexts gameHostTexts();

} // namespace rd
