#pragma once
// The few POSIX file steps the store needs, each returning what failed instead of throwing, so the
// writer thread can report a failure and carry on.

#include <filesystem>
#include <string>
#include <string_view>

namespace rd {

enum class ReadResult { Read, Missing, Failed };

/// Reads the whole file into `out`. On Failed, `error` says which step failed and why.
ReadResult readWholeFile(const std::filesystem::path& path, std::string& out, std::string& error);

/// Creates or truncates `path`, writes `bytes` and fsyncs them. Returns the failure, or empty on success;
/// a partly written file is removed.
std::string writeSynced(const std::filesystem::path& path, std::string_view bytes);

/// rename(2). Returns the failure, or empty on success. `missingIsFine`: a missing `from` is not a failure.
std::string renameFile(const std::filesystem::path& from, const std::filesystem::path& to, bool missingIsFine = false);

/// fsyncs a folder, so the renames inside it survive a power loss. Returns the failure, or empty on success.
std::string syncFolder(const std::filesystem::path& folder);

/// Creates the folder and any missing parents, syncing each parent it added to. Returns the failure, or empty.
std::string ensureFolder(const std::filesystem::path& folder);

/// Renames a damaged file to the first free "<name>.damaged-<n>" beside it, so it is kept for inspection.
/// Returns the new path, or an empty path with `error` set.
std::filesystem::path moveAside(const std::filesystem::path& path, std::string& error);

} // namespace rd
