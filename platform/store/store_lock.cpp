/*
 * Holds an exclusive flock on a file beside the store for as long as the descriptor in m_fd stays
 * open; -1 means no lock. Taking opens the file and locks it without waiting, and closing the
 * descriptor is what lets go.
 */
#include "platform/store/store_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/detail/durable_file.hpp"

namespace rd {

std::filesystem::path StoreLock::lockPath(const std::filesystem::path& store) {
    std::filesystem::path p = followLinks(store);
    return p += ".lock";
}

StoreLock::~StoreLock() { release(); }

void StoreLock::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

StoreLock::Outcome StoreLock::take(const std::filesystem::path& store) {
    // Any lock already held is dropped first, so a take that ends in InUse or Failed leaves this
    // object holding none.
    release();
    m_error.clear();
    const std::filesystem::path lock = lockPath(store);
    if (std::string e = ensureFolder(FileOps::system(), lock.parent_path()); !e.empty()) {
        m_error = e;
        return Outcome::Failed;
    }
    // O_NOFOLLOW and no O_TRUNC: whatever else stands at the name is neither followed nor changed.
    int fd;
    do fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = "cannot open the lock file " + lock.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // close() may overwrite errno, so it is kept for the test and the message below.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Outcome::InUse;
        m_error = "cannot lock " + lock.string() + ": " + std::strerror(err);
        return Outcome::Failed;
    }
    m_fd = fd;
    return Outcome::Held;
}

} // namespace rd
