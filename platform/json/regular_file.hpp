#pragma once
// Reading a whole file that must be a regular file of a bounded size: the game's data, a script, an
// asset list. The file is opened without blocking and checked on the open descriptor, so a FIFO or a
// device put at the path is refused at once instead of holding the program, and a file larger than
// the limit is refused before a byte of it is read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rd::json {

enum class FileRead { Read, Missing, Refused };

/// Reads the file at `path` into `out`. Missing: nothing there. Refused: `error` says why in a few
/// words without the path: "is a FIFO, not <what>", "70000000 bytes, larger than the 67108864 <what>
/// may hold", "cannot be read: Permission denied". `what`: "a script file", "a data file", ...
FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string_view what,
                         std::string& out, std::string& error);

} // namespace rd::json
