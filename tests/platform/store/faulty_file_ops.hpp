#pragma once
// A FileOps that fails one chosen system call (by its number since arm()), once or from then on, with a
// chosen errno, and otherwise passes every call through to the system.

#include <fcntl.h>

#include <atomic>
#include <cerrno>

#include "platform/store/file_ops.hpp"

namespace rd::test {

class FaultyFileOps : public FileOps {
public:
    /// From now on, call number `at` (0 = the next call) fails with `err`; `fromThenOn`: every later call too.
    void arm(int at, int err, bool fromThenOn) {
        m_calls = 0;
        m_fired = 0;
        m_firedFolderCloses = 0;
        m_at = at;
        m_err = err;
        m_fromThenOn = fromThenOn;
    }
    void disarm() { m_at = -1; }
    /// Calls since arm() (or since construction).
    int calls() const { return m_calls; }
    /// Calls that were made to fail.
    int fired() const { return m_fired; }
    /// Failed calls other than closing a folder (which the store rightly ignores: nothing was written through it).
    int firedThatMatter() const { return m_fired - m_firedFolderCloses; }

    int open(const char* path, int flags, mode_t mode) override {
        if (fail()) return -1;
        const int fd = FileOps::open(path, flags, mode);
        if (fd >= 0 && (flags & O_DIRECTORY)) m_folderFd = fd;
        return fd;
    }
    int makeTemp(char* pattern) override { return fail() ? -1 : FileOps::makeTemp(pattern); }
    ssize_t read(int fd, void* into, std::size_t bytes) override { return fail() ? -1 : FileOps::read(fd, into, bytes); }
    ssize_t write(int fd, const void* from, std::size_t bytes) override {
        return fail() ? -1 : FileOps::write(fd, from, bytes);
    }
    int fsync(int fd) override { return fail() ? -1 : FileOps::fsync(fd); }
    int fsyncFolder(int fd) override { return fail() ? -1 : FileOps::fsyncFolder(fd); }
    int close(int fd) override {
        // A close that reports an error has still released the descriptor.
        const bool failing = fail();
        if (failing && fd == m_folderFd) ++m_firedFolderCloses;
        if (fd == m_folderFd) m_folderFd = -1;
        const int result = FileOps::close(fd);
        if (failing) errno = m_err;
        return failing ? -1 : result;
    }
    int rename(const char* from, const char* to) override { return fail() ? -1 : FileOps::rename(from, to); }

private:
    bool fail() {
        const int n = m_calls++;
        const int at = m_at;
        if (at < 0 || !(n == at || (m_fromThenOn && n > at))) return false;
        ++m_fired;
        errno = m_err;
        return true;
    }

    std::atomic<int> m_calls{0};
    std::atomic<int> m_fired{0};
    std::atomic<int> m_firedFolderCloses{0};
    std::atomic<int> m_folderFd{-1};
    std::atomic<int> m_at{-1};
    std::atomic<int> m_err{0};
    std::atomic<bool> m_fromThenOn{false};
};

} // namespace rd::test
