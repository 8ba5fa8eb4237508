#pragma once
// PrefStore: the game's only persistent state, a map of text keys to 32-bit signed integers.
//
// Reads are served from memory and never allocate. Writes change memory at once; flush() hands the
// newest state to a writer thread, which replaces the file atomically (temporary file, fsync, rename,
// folder fsync) and keeps the previous good copy as a backup. Loading tries the file, then the backup,
// then starts fresh; a damaged file is reported and moved aside for inspection.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/file_ops.hpp"

namespace rd {

/// Where the values a store started with came from.
enum class StoreOrigin {
    Fresh,    ///< nothing was saved yet (or memory only): every key reads 0
    File,     ///< the store file
    Backup,   ///< the store file was damaged or unreadable, so the previous good copy was used
    Lost,     ///< the store file was damaged or unreadable and no good copy was left: started fresh
};

struct PrefStoreOptions {
    /// The store file. Empty: memory only, nothing reaches the disk.
    std::filesystem::path path;
    /// Receives one line for each problem (damaged file, failed write). May be called from the writer thread.
    std::function<void(std::string_view line)> report;
    /// The system calls of the file layer; null: the real ones. Must outlive the store (tests inject faults).
    FileOps* files = nullptr;
    /// No writer thread: flush() writes the file before it returns (a platform without threads).
    bool writeInline = false;
};

class PrefStore {
public:
    explicit PrefStore(PrefStoreOptions options);
    ~PrefStore(); ///< flushes and waits for the writer
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// The stored value, or 0 for a key never written (or cleared). Never allocates.
    int32_t ReadInt(std::string_view key) const;
    /// Stores the value under the key, replacing any earlier value. Reaches the disk at the next flush().
    void WriteInt(std::string_view key, int32_t value);
    /// Deletes every key; afterwards every key reads 0.
    void ClearAll();
    /// Replaces every key with these (distinct keys, as a whole progress file holds): afterwards they
    /// read their values and every other key reads 0. Reaches the disk at the next flush(), as any write.
    void ReplaceAll(const std::vector<std::pair<std::string, int32_t>>& entries);

    /// Hands the newest state to the writer when anything changed since the last flush, or when the last
    /// save failed; returns at once.
    void flush();
    /// Called once at the end of every frame: flushes what changed, and after a failed save tries again
    /// on later frames even when nothing changes (after 30 frames, doubling to at most 1920).
    void endFrame();
    /// True while progress is not being saved (the path is refused, or the newest save failed). Cheap:
    /// no string is built.
    bool saveFailing() const;
    /// Where the values the store started with came from.
    StoreOrigin origin() const;
    /// Why progress is not being saved now: the path is refused, or the newest save failed. Empty when fine.
    std::string problem() const;
    /// Blocks until everything handed to the writer is on disk (or has failed and been reported).
    void waitIdle();
    /// True when something was written since the last flush(); a write of the value already held changes nothing.
    bool dirty() const;
    /// Store files the writer has completed since construction (tests and traces).
    uint64_t filesWritten() const;

    /// Called on the game thread for every WriteInt (traces); ClearAll is reported as key "" value 0,
    /// ReplaceAll as that followed by each key written.
    void setWriteObserver(std::function<void(std::string_view key, int32_t value)> observer);
    /// Every key held, sorted by key.
    std::vector<std::pair<std::string, int32_t>> snapshot() const;

    /// The default store file: $XDG_DATA_HOME/ringdive/progress.store, else ~/.local/share/ringdive/progress.store;
    /// empty (memory only) when neither variable is set.
    static std::filesystem::path defaultPath();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace rd
