/*
 * Reads, writes, renames and syncs files through direct POSIX calls, returning a text or a
 * ReadResult that says which step failed. Run in the order ensureFolder, writeSynced on a
 * temporary name, renameFile and syncFolder, the steps replace a file durably. No state is shared
 * between calls, and each function closes the descriptor it opened.
 */
#include "platform/store/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rd {
namespace {

std::string failure(std::string_view step, const std::filesystem::path& path, int err) {
    std::string text(step);
    text += ' ';
    text += path.string();
    text += ": ";
    text += std::strerror(err);
    return text;
}

// Repeats an open that a signal interrupted. O_CLOEXEC keeps the descriptor from being inherited
// by a program started through exec.
int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

ReadResult readWholeFile(const std::filesystem::path& path, std::string& out, std::string& error) {
    out.clear();
    const int fd = openRetrying(path.c_str(), O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = failure("open", path, errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    // The size only saves reallocations. If fstat fails or the size is wrong, the loop below still
    // reads until the end of the file.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            // Nothing was read when a signal interrupts the call, so repeating it neither skips
            // nor doubles bytes.
            if (errno == EINTR) continue;
            error = failure("read", path, errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        out.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return ReadResult::Read;
}

std::string writeSynced(const std::filesystem::path& path, std::string_view bytes) {
    // Truncates what is there at once, and a failure later removes the path, so this is meant for
    // a temporary name and not for the only good copy.
    const int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return failure("create", path, errno);
    auto abandon = [&](std::string_view step, int err) {
        ::close(fd);
        ::unlink(path.c_str());
        return failure(step, path, err);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        // Continues after a short write: with 3000 of 5000 bytes taken, the next call starts at
        // offset 3000 and asks for 2000.
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return abandon("write", errno);
        }
        done += static_cast<size_t>(put);
    }
    // Forces the data to the disk before the caller can rename the file over a good one.
    if (::fsync(fd) != 0) return abandon("fsync", errno);
    // A write error may surface only here. The descriptor is given up either way, so just the file
    // is removed.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(path.c_str());
        return failure("close", path, err);
    }
    return {};
}

std::string renameFile(const std::filesystem::path& from, const std::filesystem::path& to, bool missingIsFine) {
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    // Lets a first save pass, when there is no earlier file to move to the backup name.
    if (missingIsFine && errno == ENOENT) return {};
    return failure("rename " + from.string() + " to", to, errno);
}

std::string syncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = openRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return failure("open folder", dir, errno);
    const bool synced = ::fsync(fd) == 0;
    // Taken before close, which may overwrite the reason the sync failed.
    const int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (!synced && err != EINVAL && err != ENOTSUP) return failure("fsync folder", dir, err);
    return {};
}

std::string ensureFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    // Creates from the top down, since mkdir makes one level at a time. Each new folder's parent
    // is then synced so that its entry lasts.
    if (std::string parentFailure = ensureFolder(folder.parent_path()); !parentFailure.empty()) return parentFailure;
    // EEXIST is accepted because another process may make the folder between the check above and
    // this call.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return failure("create folder", folder, errno);
    return syncFolder(folder.parent_path());
}

std::filesystem::path moveAside(const std::filesystem::path& path, std::string& error) {
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        struct stat info {};
        // rename would silently replace an existing file, so taken numbers are skipped: with 1 and
        // 2 present, the file gets 3.
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            error = failure("rename " + path.string() + " to", aside, errno);
            return {};
        }
        // The file has already moved, so the new path is returned whatever this sync reports.
        syncFolder(path.parent_path());
        return aside;
    }
    error = "no free name to keep " + path.string() + " aside";
    return {};
}

} // namespace rd
