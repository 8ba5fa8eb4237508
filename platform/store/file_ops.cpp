/*
 * Passes each call straight to the POSIX function under it, so results, short counts and errno
 * reach the caller as the system left them.
 */
#include "platform/store/file_ops.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace rd {

int FileOps::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int FileOps::makeTemp(char* pattern) { return ::mkostemp(pattern, O_CLOEXEC); }
ssize_t FileOps::read(int fd, void* into, std::size_t bytes) { return ::read(fd, into, bytes); }
ssize_t FileOps::write(int fd, const void* from, std::size_t bytes) { return ::write(fd, from, bytes); }
int FileOps::fsync(int fd) { return ::fsync(fd); }
int FileOps::fsyncFolder(int fd) { return ::fsync(fd); }
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::rename(const char* from, const char* to) { return ::rename(from, to); }

FileOps& FileOps::system() {
    // Built on the first call, which C++ makes thread-safe; it has no fields, so threads can share
    // it.
    static FileOps real;
    return real;
}

} // namespace rd
