#pragma once
// The game's behaviour classes, registered once so scene files can name them. A new behaviour is added
// to registerGameClasses in game_classes.cpp (game/README.md says what else a new class needs); one left
// out is an "unknown class" to the scene loader.

namespace rd {

class ClassRegistry;

/// Adds every behaviour class of the game to the registry.
void registerGameClasses(ClassRegistry& registry);

} // namespace rd
