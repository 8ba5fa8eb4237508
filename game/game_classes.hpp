#pragma once
// The game's behaviour classes, registered once so scene files can name them.

namespace rd {

class ClassRegistry;

/// Adds every behaviour class of the game to the registry.
void registerGameClasses(ClassRegistry& registry);

} // namespace rd
