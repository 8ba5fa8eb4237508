/*
 * Loads a file into a string: open, check kind and size on the descriptor, then read in chunks
 * until end of file. The size is tested from fstat and again after each chunk, since the file may
 * change while it is read. Each refusal after the open goes through one lambda that closes the
 * descriptor.
 */
#include "platform/json/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rd::json {
namespace {

const char* kindWords(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string_view what,
                         std::string& out, std::string& error) {
    out.clear();
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Only ENOENT counts as missing, and `error` stays untouched; a path running through a
        // plain file (ENOTDIR) is refused.
        if (errno == ENOENT) return FileRead::Missing;
        error = std::string("cannot be read: ") + std::strerror(errno);
        return FileRead::Refused;
    }
    // `why` is built before the call, so close() cannot change the errno it describes.
    auto refuse = [&](std::string why) {
        ::close(fd);
        error = std::move(why);
        return FileRead::Refused;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse(std::string("is ") + kindWords(info.st_mode) + ", not " + std::string(what));
    auto tooLarge = [&](std::uintmax_t bytes, bool atLeast) {
        return refuse((atLeast ? "more than " : "") + std::to_string(bytes) + " bytes, larger than the " +
                      std::to_string(maxBytes) + " " + std::string(what) + " may hold");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge(static_cast<std::uintmax_t>(info.st_size), false);
    out.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return refuse(std::string("cannot be read: ") + std::strerror(errno));
        }
        // `out` can pass the limit by at most one chunk before the check below, and a refusal
        // leaves those bytes in it.
        out.append(chunk, static_cast<std::size_t>(got));
        // A file still growing is cut off at the limit, not read on without end.
        if (out.size() > maxBytes) return tooLarge(out.size(), true);
    }
    ::close(fd);
    return FileRead::Read;
}

} // namespace rd::json
