/*
 * Reads, writes and renames files in steps that a caller chains into a safe replacement:
 * writeSyncedTemp() puts the new bytes on disk under a temporary name, renameFile() puts them in
 * place, and syncFolder() makes the rename itself last. The order matters, since renaming before
 * the data is synced could leave the real name on an incomplete file after a power loss. No state
 * is kept between calls; failures travel back as text built from errno.
 */
#include "platform/store/detail/durable_file.hpp"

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

// A signal can interrupt open(), which is no real failure, so it is tried again. O_CLOEXEC keeps
// the descriptor out of programs this process starts. The default mode of 0 is enough as long as
// no caller passes O_CREAT.
int openRetrying(FileOps& ops, const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ops.open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// An empty result means a regular file; callers test for that with empty().
std::string kindWords(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

/// What stands at `path` without following a link, when it is neither absent, a regular file nor a link.
std::string notAFileOrLink(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return {};
    return kindWords(info.st_mode);
}

} // namespace

// Each round resolves one link: "saves/a" pointing to "../b/c" becomes "b/c". A dangling target is
// not itself a link, so the next round returns it; the limit of 40 hops ends a loop of links.
std::filesystem::path followLinks(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)) || ec) return at;
        const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = to.is_absolute() ? to : (at.parent_path() / to).lexically_normal();
    }
    return at;
}

// stat() follows links, so a link to a regular file passes. A path that cannot be examined also
// gives an empty result, leaving the later open or rename to report the reason.
std::string notARegularFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return kindWords(info.st_mode);
}

// `error` stays untouched on Missing. After TooLarge or Failed `out` may hold part of the file, so
// use it only on Read.
ReadResult readWholeFile(FileOps& ops, const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& out,
                         std::string& error) {
    out.clear();
    // Non-blocking, so a FIFO put at the path cannot hold the game at start-up waiting for a writer.
    const int fd = openRetrying(ops, path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = failure("open", path, errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    // Asking the descriptor rather than the path means the file examined is the one read, even if
    // the name is given to another file meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = failure("stat", path, errno);
        ops.close(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path.string() + " is " + kindWords(info.st_mode) + ", not a regular file";
        ops.close(fd);
        return ReadResult::Failed;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                " a store file may hold";
        ops.close(fd);
        return ReadResult::TooLarge;
    }
    out.reserve(static_cast<size_t>(info.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t got = ops.read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = failure("read", path, errno);
            ops.close(fd);
            return ReadResult::Failed;
        }
        out.append(chunk, static_cast<size_t>(got));
        // The size taken above is only a snapshot; this second test stops a file that grows while
        // it is being read.
        if (out.size() > maxBytes) {
            error = "more than the " + std::to_string(maxBytes) + " bytes a store file may hold";
            ops.close(fd);
            return ReadResult::TooLarge;
        }
    }
    ops.close(fd);
    return ReadResult::Read;
}

std::filesystem::path tempPattern(const std::filesystem::path& target) {
    std::filesystem::path p = target;
    return p += ".tmp-XXXXXX";
}

// The 7 is the dash and six characters: for "save.dat" the stem "save.dat.tmp" has 12, so
// "save.dat.tmp-a1B2c3" matches with 19. Both paths must name the same folder once normalised.
bool isTempOf(const std::filesystem::path& candidate, const std::filesystem::path& target) {
    const std::string name = candidate.filename().string(), stem = target.filename().string() + ".tmp";
    if (candidate.parent_path().lexically_normal() != target.parent_path().lexically_normal()) return false;
    return name == stem || (name.size() == stem.size() + 7 && name.compare(0, stem.size() + 1, stem + "-") == 0);
}

std::string writeSyncedTemp(FileOps& ops, const std::filesystem::path& target, std::string_view bytes,
                            std::filesystem::path& temp) {
    temp.clear();
    // A name of its own for every save (mkstemp: O_EXCL, mode 0600, in the target's folder), so two
    // writers never share one, and nothing that stands at some fixed name is ever opened or removed.
    std::string pattern = tempPattern(target).string();
    // The X's are filled in inside `pattern` itself, so afterwards it holds the real name. The
    // error below builds a fresh pattern instead of relying on what a failed call left there.
    int fd;
    do fd = ops.makeTemp(pattern.data());
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return failure("create a temporary file", tempPattern(target), errno);
    temp = pattern;
    // mkstemp makes it 0600; a save is as readable as the file it replaces was.
    (void)::fchmod(fd, 0644);
    // `err` is passed by value because close() and unlink() may change errno. The text is built
    // before `temp` is cleared, since it names that file.
    auto abandon = [&](std::string_view step, int err) {
        ops.close(fd);
        ::unlink(temp.c_str());
        const std::string text = failure(step, temp, err);
        temp.clear();
        return text;
    };
    // write() may take fewer bytes than offered, so each round goes on from `done`.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return abandon("write", errno);
        }
        // A write of zero bytes sets no errno; EIO is reported in its place, and the loop ends
        // instead of spinning.
        if (put == 0) return abandon("write", EIO);
        done += static_cast<size_t>(put);
    }
    if (ops.fsync(fd) != 0) return abandon("fsync", errno);
    // abandon() does not fit here: it would close the descriptor a second time.
    if (ops.close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        const std::string text = failure("close", temp, err);
        temp.clear();
        return text;
    }
    return {};
}

std::string renameFile(FileOps& ops, const std::filesystem::path& from, const std::filesystem::path& to,
                       bool missingIsFine) {
    // rename(2) would replace a FIFO or a device standing at the destination; that is never ours to replace.
    if (std::string kind = notAFileOrLink(to); !kind.empty())
        return to.string() + " is " + kind + ", not a regular file; it is left alone";
    if (ops.rename(from.c_str(), to.c_str()) == 0) return {};
    if (missingIsFine && errno == ENOENT) return {};
    return failure("rename " + from.string() + " to", to, errno);
}

std::string syncFolder(FileOps& ops, const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = openRetrying(ops, dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return failure("open folder", dir, errno);
    const bool synced = ops.fsyncFolder(fd) == 0;
    // Saved before close(), which may overwrite errno.
    const int err = errno;
    ops.close(fd);
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (!synced && err != EINVAL && err != ENOTSUP) return failure("fsync folder", dir, err);
    return {};
}

// Recurses up to the first folder that exists, then creates downwards: with only "a" present,
// "a/b/c" makes "a/b" and syncs "a", then makes "a/b/c" and syncs "a/b". EEXIST is accepted
// because another process may create the folder between the test and mkdir().
std::string ensureFolder(FileOps& ops, const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    if (std::string parentFailure = ensureFolder(ops, folder.parent_path()); !parentFailure.empty())
        return parentFailure;
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return failure("create folder", folder, errno);
    return syncFolder(ops, folder.parent_path());
}

// lstat() looks at the name itself, so a link is moved as a link, not the file it points to.
std::filesystem::path moveAside(FileOps& ops, const std::filesystem::path& path, std::string& error) {
    struct stat self {};
    if (::lstat(path.c_str(), &self) != 0 || !(S_ISREG(self.st_mode) || S_ISLNK(self.st_mode))) {
        error = path.string() + " is not a regular file; it is left alone";
        return {};
    }
    // rename() would silently replace an existing file, so a free name is looked for first. A
    // dangling link also counts as taken, because lstat() finds it.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + std::to_string(n);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (ops.rename(path.c_str(), aside.c_str()) != 0) {
            error = failure("rename " + path.string() + " to", aside, errno);
            return {};
        }
        // The result is dropped on purpose: the file has already moved, and the caller needs its
        // new path either way.
        syncFolder(ops, path.parent_path());
        return aside;
    }
    error = "no free name to keep " + path.string() + " aside";
    return {};
}

} // namespace rd
