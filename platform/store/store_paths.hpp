#pragma once
// The files that belong to a store: the store file, its backup, its temporary files, its lock and the
// player's settings file beside it (with the settings file's own backup, temporary files and lock).
// A path some other output goes to (a trace, an exported or imported file, a screenshot) must be none
// of them: writing there would wipe the store or race its writer.

#include <filesystem>
#include <string>

namespace rd {

/// Which of the store's own files `candidate` is, in words ("the store", "the store's backup", "the
/// store's temporary file", "the store's lock file", "the settings file beside it", ...), links
/// followed and both paths made absolute; empty when it is none of them.
std::string storeFileRole(const std::filesystem::path& store, const std::filesystem::path& candidate);

/// Why `store` cannot be a store's path (its file is named as the settings file beside every store, so
/// progress and settings would share one file); empty when it can.
std::string refusedStorePath(const std::filesystem::path& store);

/// A path as the player is told it: under their home folder as "~/...".
std::string shownPath(const std::filesystem::path& path);

} // namespace rd
