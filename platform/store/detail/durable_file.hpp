#pragma once
// The few POSIX file steps the store needs, each returning what failed instead of throwing, so the
// writer thread can report a failure and carry on. Every system call goes through a FileOps.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/file_ops.hpp"

namespace rd {

enum class ReadResult { Read, Missing, TooLarge, Failed };

/// Reads the whole file into `out`. On Failed, `error` says which step failed and why. A path that is
/// not a regular file (a folder, a FIFO, a device) Fails without blocking; a file larger than `maxBytes`
/// is TooLarge and is not read.
ReadResult readWholeFile(FileOps& ops, const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& out,
                         std::string& error);

/// What stands at `path` when it is neither absent nor a regular file (following symbolic links):
/// "a folder", "a FIFO", "a device", ...; empty otherwise.
std::string notARegularFile(const std::filesystem::path& path);

/// Creates `path` afresh (a stale regular file there is replaced), writes `bytes` and fsyncs them.
/// Returns the failure, or empty on success; a partly written file is removed.
std::string writeSynced(FileOps& ops, const std::filesystem::path& path, std::string_view bytes);

/// rename(2). Returns the failure, or empty on success. `missingIsFine`: a missing `from` is not a failure.
std::string renameFile(FileOps& ops, const std::filesystem::path& from, const std::filesystem::path& to,
                       bool missingIsFine = false);

/// fsyncs a folder, so the renames inside it survive a power loss. Returns the failure, or empty on success.
std::string syncFolder(FileOps& ops, const std::filesystem::path& folder);

/// Creates the folder and any missing parents, syncing each parent it added to. Returns the failure, or empty.
std::string ensureFolder(FileOps& ops, const std::filesystem::path& folder);

/// Renames a damaged regular file to the first free "<name>.damaged-<n>" beside it, so it is kept for
/// inspection. Returns the new path, or an empty path with `error` set.
std::filesystem::path moveAside(FileOps& ops, const std::filesystem::path& path, std::string& error);

} // namespace rd
