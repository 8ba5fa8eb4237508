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

/// `path` with symbolic links at its last part followed (a relative link from the link's folder), so a
/// linked file is written where it really is and the link stays a link. `path` itself when it is no
/// link, and the last name reached when links loop or dangle.
std::filesystem::path followLinks(const std::filesystem::path& path);

/// What stands at `path` when it is neither absent nor a regular file (following symbolic links):
/// "a folder", "a FIFO", "a device", ...; empty otherwise.
std::string notARegularFile(const std::filesystem::path& path);

/// The pattern of a temporary file for `target`: "<target>.tmp-XXXXXX", in the target's folder.
std::filesystem::path tempPattern(const std::filesystem::path& target);
/// Whether `candidate` is, or could be, a temporary file of `target` ("<target>.tmp", the name earlier
/// versions used, or "<target>.tmp-" and six characters).
bool isTempOf(const std::filesystem::path& candidate, const std::filesystem::path& target);

/// Writes `bytes` to a new file of a name of its own beside `target` (see tempPattern) and fsyncs it;
/// `temp` names it. Returns the failure, or empty on success; a partly written file is removed and
/// `temp` left empty. Nothing but the file made here is ever opened for writing or removed.
std::string writeSyncedTemp(FileOps& ops, const std::filesystem::path& target, std::string_view bytes,
                            std::filesystem::path& temp);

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
