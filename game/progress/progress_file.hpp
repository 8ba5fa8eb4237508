#pragma once
// The player's progress as one file, to keep it or move it to another device: what an export writes
// and what an import checks, whole, before anything of the progress changes.

#include <functional>
#include <string>
#include <string_view>

#include "platform/store/store_file.hpp"

namespace rd {
class PrefStore;
}

namespace rd::progress {

/// The name an exported progress file is given, and the one the desktop looks for to import.
inline constexpr std::string_view kFileName = "ringdive-save.rdsave";

/// Every key of the game the store holds, as one file (format version and checksum included).
std::string exportProgress(const PrefStore& store);

/// Checks a whole progress file: its format and version, its checksum, that every key is one of the
/// game's and every value lies in its key's range. Returns why it is refused, in words for the player;
/// empty, with `entries` filled, when it may replace the progress.
std::string checkProgressFile(std::string_view bytes, StoreEntries& entries);

/// What a progress holds, in a few words: "12 of 57 stars, 340 rings, 3 of 16 skins".
std::string describeProgress(const std::function<int32_t(std::string_view key)>& read);
/// The same for the entries of a file.
std::string describeProgress(const StoreEntries& entries);

} // namespace rd::progress
