#pragma once
// Whole store files outside the store itself: the saved progress handed to the player as one file and
// taken back. The file has the store file's own format (format version, checksum), so a file made here
// is checked as strictly as the store checks its own, and a copy of a store file reads as one too.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/file_ops.hpp"

namespace rd {

using StoreEntries = std::vector<std::pair<std::string, int32_t>>;

/// A whole store file holding these entries (distinct keys).
std::string encodeStoreEntries(const StoreEntries& entries);

/// What is wrong with bytes that should be a whole store file (cut short, another format version, a
/// checksum that does not match, not a store file at all); empty, with `entries` filled, when sound.
std::string decodeStoreEntries(std::string_view bytes, StoreEntries& entries);

/// Reads the file at `path`, refusing one larger than any store file can be and anything that is not a
/// regular file. Returns what failed, or empty. `missing` is set when there is no file at all.
std::string readStoreFile(const std::filesystem::path& path, std::string& bytes, bool& missing);

/// The entries a game starting on the store at `path` would load (its file, else its backup), read
/// without changing anything: no lock, nothing moved aside, nothing written, so it may run beside the
/// game. Returns why nothing could be read (empty on success); `note` tells when the backup was used.
std::string readStoreEntries(const std::filesystem::path& path, StoreEntries& entries, std::string& note);

/// Writes `bytes` to `path` so that a crash leaves either the old file or the new one whole: a
/// temporary file beside it, synced, renamed over it, the folder synced (made first when missing).
/// Returns what failed, or empty; the file is then as it was. `files`: null for the real calls.
std::string writeFileDurably(const std::filesystem::path& path, std::string_view bytes, FileOps* files = nullptr);

} // namespace rd
