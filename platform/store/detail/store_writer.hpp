#pragma once
// The store's writer thread: takes the newest state from the game thread and replaces the store file
// with it, keeping the previous good file as the backup. Only the newest state handed over is written;
// older ones still waiting are dropped.
//
// A crash at any instant leaves the file or the backup sound and holding the last completed write:
// the new state goes to a temporary file of a name of its own beside it ("<file>.tmp-XXXXXX", made
// by mkstemp, so two writers never share one) and is synced, the good file is renamed to "<file>.bak", the
// temporary file is renamed to "<file>", and the folder is synced.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/store/file_ops.hpp"

namespace rd {

class StoreWriter {
public:
    /// `fileIsGood`: the file at `path` was just read and is sound, so it may become the backup.
    /// `files` outlives the writer. `inlineWrites`: no thread; submit() writes the file itself before
    /// it returns (a platform without threads).
    StoreWriter(std::filesystem::path path, std::function<void(std::string_view)> report, bool fileIsGood,
                FileOps& files, bool inlineWrites = false);
    ~StoreWriter(); ///< writes what is still waiting, then joins
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Hands over an encoded payload of `entryCount` entries; `payload` comes back cleared (capacity kept).
    void submit(std::string& payload, uint32_t entryCount);
    /// Blocks until nothing handed over is waiting or being written.
    void waitIdle();
    /// True while the newest finished attempt failed; the state is then sent again at the next flush.
    bool lastWriteFailed() const { return m_lastFailed.load(std::memory_order_acquire); }
    /// Why the newest finished attempt failed; empty once one succeeds.
    std::string lastFailure() const;
    /// Files completed so far.
    uint64_t filesWritten() const { return m_filesWritten.load(std::memory_order_acquire); }

    static std::filesystem::path backupPath(const std::filesystem::path& path);

private:
    struct Outcome {
        std::string failure; ///< the file was not replaced
        std::string warning; ///< the file was replaced, but its durability is in doubt
    };
    void run();
    /// Encodes and writes one state, counting and reporting the outcome; true when it was written.
    bool write(uint32_t count, std::string& failure);
    Outcome replaceFile(std::string_view bytes);

    const std::filesystem::path m_path;
    const std::filesystem::path m_backup;
    const std::filesystem::path m_folder;
    const std::function<void(std::string_view)> m_report;
    FileOps& m_files;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::string m_pending;          // guarded by m_mutex
    uint32_t m_pendingCount = 0;    // guarded by m_mutex
    bool m_hasPending = false;      // guarded by m_mutex
    bool m_busy = false;            // guarded by m_mutex
    bool m_stop = false;            // guarded by m_mutex
    std::string m_lastFailure;      // guarded by m_mutex

    const bool m_inline;
    // Writer thread only (the caller's with inline writes).
    bool m_fileIsGood;
    int m_failuresInRow = 0;
    int m_warningsInRow = 0;
    std::string m_work;
    std::string m_fileBytes;

    std::atomic<bool> m_lastFailed{false};
    std::atomic<uint64_t> m_filesWritten{0};
    std::thread m_thread; // last: starts once everything above exists
};

} // namespace rd
