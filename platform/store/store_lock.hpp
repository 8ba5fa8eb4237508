#pragma once
// StoreLock: one game per store. A process that may write a store holds an exclusive flock(2) on a
// lock file beside it ("<store>.lock", in the folder of the store's real file when the store is a
// link) from before the store is read until after its last save. The kernel lets go when the process
// ends however it ends, so a crash never leaves a stale lock; the lock file itself stays (removing it
// would let a third process lock a fresh file while a second still holds the old one).

#include <filesystem>
#include <string>

namespace rd {

class StoreLock {
public:
    enum class Outcome {
        Held,  ///< this process may write the store
        InUse, ///< another process holds it: the store must not be touched
        Failed ///< no lock could be made (a read-only folder, ...); error() says why
    };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    /// Takes the lock of the store at `store`, without waiting; the store's folder is made when missing.
    Outcome take(const std::filesystem::path& store);
    /// Lets go (also on destruction).
    void release();
    bool held() const { return m_fd >= 0; }
    const std::string& error() const { return m_error; }

    /// The lock file of a store.
    static std::filesystem::path lockPath(const std::filesystem::path& store);

private:
    int m_fd = -1;
    std::string m_error;
};

} // namespace rd
