#pragma once
// FileOps: every system call the store's file layer makes, behind one seam, so a test can make any of
// them fail (EIO, ENOSPC, ...) at any point of a save and check what the store does about it. The real
// calls are FileOps::system(). Each call returns what the system call returns and sets errno the same way.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace rd {

class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    /// mkostemp(3) with O_CLOEXEC: `pattern` ends in "XXXXXX", which is replaced by the name made.
    virtual int makeTemp(char* pattern);
    virtual ssize_t read(int fd, void* into, std::size_t bytes);
    virtual ssize_t write(int fd, const void* from, std::size_t bytes);
    /// fsync(2) of a file's data.
    virtual int fsync(int fd);
    /// fsync(2) of a folder, so the renames inside it are durable.
    virtual int fsyncFolder(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);

    /// The real system calls; lives for the whole process.
    static FileOps& system();
};

} // namespace rd
