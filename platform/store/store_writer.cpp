/*
 * Saves the newest submitted state by replacing one file, on a thread of its own or, when inline,
 * inside submit(). With the thread, submit() leaves the state in a single pending slot, run()
 * takes it out, and write() encodes it and calls replaceFile(). m_mutex guards the slot and the
 * busy and stop flags; the disk work runs on m_work without the lock.
 */
#include "platform/store/store_writer.hpp"

#include <unistd.h>

#include <utility>

#include "platform/store/durable_file.hpp"
#include "platform/store/store_format.hpp"

namespace rd {

std::filesystem::path StoreWriter::backupPath(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    return p += ".bak";
}

std::filesystem::path StoreWriter::tempPath(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    return p += ".tmp";
}

StoreWriter::StoreWriter(std::filesystem::path path, std::function<void(std::string_view)> report, bool fileIsGood,
                         bool inlineWrites)
    : m_path(std::move(path)),
      m_backup(backupPath(m_path)),
      m_temp(tempPath(m_path)),
      m_folder(m_path.parent_path()),
      m_report(std::move(report)),
      m_inline(inlineWrites),
      m_fileIsGood(fileIsGood) {
    if (!m_inline) m_thread = std::thread([this] { run(); });
}

// A state still pending is written before the join returns, because run() stops only once the slot
// is empty.
StoreWriter::~StoreWriter() {
    if (m_inline) return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void StoreWriter::submit(std::string& payload, uint32_t entryCount) {
    if (m_inline) {
        std::swap(payload, m_work);
        write(entryCount);
        payload.clear();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // A state still waiting is replaced: only the newest one is worth writing.
        std::swap(payload, m_pending);
        m_pendingCount = entryCount;
        m_hasPending = true;
    }
    m_wake.notify_one();
    payload.clear();
}

void StoreWriter::waitIdle() {
    if (m_inline) return;
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_hasPending && !m_busy; });
}

void StoreWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_hasPending || m_stop; });
        if (!m_hasPending) break;
        std::swap(m_work, m_pending);
        const uint32_t count = m_pendingCount;
        m_hasPending = false;
        m_busy = true;
        // Unlocked during the write so submit() does not wait for the disk; m_busy stays set,
        // which keeps waitIdle() blocked.
        lock.unlock();
        write(count);
        lock.lock();
        m_busy = false;
        if (!m_hasPending) m_idle.notify_all();
    }
}

void StoreWriter::write(uint32_t count) {
    encodeStoreFile(m_fileBytes, m_work, count);
    const std::string failure = replaceFile(m_fileBytes);
    if (failure.empty()) {
        m_failuresInRow = 0;
        m_filesWritten.fetch_add(1, std::memory_order_release);
    } else if (m_failuresInRow++ == 0 && m_report) {
        // One line per run of failures: a full disk would otherwise fill the log once a frame.
        m_report("store: cannot save " + m_path.string() + " (" + failure +
                 "); the last good file is kept and saving is retried at the next flush");
    }
    // Set before run() clears m_busy, so a caller back from waitIdle() sees this result.
    m_lastFailed.store(!failure.empty(), std::memory_order_release);
}

std::string StoreWriter::replaceFile(std::string_view bytes) {
    if (std::string e = ensureFolder(m_folder); !e.empty()) return e;
    if (std::string e = writeSynced(m_temp, bytes); !e.empty()) return e;
    // When the flag is false the file is not moved, so a damaged one cannot replace the good
    // backup.
    if (m_fileIsGood) {
        // Between this rename and the next the file is missing and the backup is the newest good state.
        if (std::string e = renameFile(m_path, m_backup, true); !e.empty()) {
            ::unlink(m_temp.c_str());
            return e;
        }
        // The file has just moved away. If the next rename fails, a retry skips this step and
        // leaves the backup alone.
        m_fileIsGood = false;
    }
    if (std::string e = renameFile(m_temp, m_path); !e.empty()) {
        ::unlink(m_temp.c_str());
        return e;
    }
    // Set before the folder sync: if that sync fails the save counts as failed, yet the new file
    // is in place and the next save makes it the backup.
    m_fileIsGood = true;
    return syncFolder(m_folder);
}

} // namespace rd
