/*
 * Saves the newest submitted state to disk, on a thread of its own or, in inline mode, within
 * submit(). A payload goes from submit() to m_pending, is swapped into m_work by run(), wrapped
 * into m_fileBytes by write() and put in place by replaceFile(). m_mutex guards the pending state,
 * the busy and stop flags and the last failure. The work buffers, the counts of failures in a row
 * and m_fileIsGood are used without the lock, so only the writing side may touch them.
 */
#include "platform/store/detail/store_writer.hpp"

#include <unistd.h>

#include <utility>

#include "platform/store/detail/durable_file.hpp"
#include "platform/store/detail/store_format.hpp"

namespace rd {

std::filesystem::path StoreWriter::backupPath(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    return p += ".bak";
}

StoreWriter::StoreWriter(std::filesystem::path path, std::function<void(std::string_view)> report, bool fileIsGood,
                         FileOps& files, bool inlineWrites)
    : m_path(std::move(path)),
      m_backup(backupPath(m_path)),
      m_folder(m_path.parent_path()),
      m_report(std::move(report)),
      m_files(files),
      m_inline(inlineWrites),
      m_fileIsGood(fileIsGood) {
    // Started in the body, when every member is built, because run() uses them at once.
    if (!m_inline) m_thread = std::thread([this] { run(); });
}

// A state still pending gets its write attempt before join() returns, as run() stops only when
// nothing is waiting.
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
        // The swap hands over the text without copying it; the caller gets an older buffer back,
        // emptied below.
        std::swap(payload, m_work);
        std::string failure;
        const bool written = write(entryCount, failure);
        std::lock_guard lock(m_mutex);
        m_lastFailure = std::move(failure);
        m_lastFailed.store(!written, std::memory_order_release);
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
    std::unique_lock lock(m_mutex);
    // m_busy is needed as well: run() clears m_hasPending before its write begins.
    m_idle.wait(lock, [this] { return !m_hasPending && !m_busy; });
}

std::string StoreWriter::lastFailure() const {
    std::lock_guard lock(m_mutex);
    return m_lastFailure;
}

void StoreWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_hasPending || m_stop; });
        // Pending work is tested rather than m_stop, so a stop request cannot drop the last state.
        if (!m_hasPending) break;
        std::swap(m_work, m_pending);
        const uint32_t count = m_pendingCount;
        m_hasPending = false;
        m_busy = true;
        // Unlocked during the disk work, so submit() never waits for a slow write.
        lock.unlock();

        std::string failure;
        const bool written = write(count, failure);
        lock.lock();
        m_lastFailure = std::move(failure);
        m_lastFailed.store(!written, std::memory_order_release);
        m_busy = false;
        // If a newer state came in during the write, waiters are left asleep until that one is
        // done too.
        if (!m_hasPending) m_idle.notify_all();
    }
}

// Three failures and then a success log two lines: "cannot save" at the first, and "again after 3
// failed attempts" at the end. A save that only lacks the folder sync counts as written.
bool StoreWriter::write(uint32_t count, std::string& failure) {
    encodeStoreFile(m_fileBytes, m_work, count);
    const Outcome outcome = replaceFile(m_fileBytes);
    const bool failed = !outcome.failure.empty();
    if (!failed) {
        if (m_failuresInRow > 0 && m_report)
            m_report("store: saved " + m_path.string() + " again after " + std::to_string(m_failuresInRow) +
                     (m_failuresInRow == 1 ? " failed attempt" : " failed attempts"));
        m_failuresInRow = 0;
        m_filesWritten.fetch_add(1, std::memory_order_release);
        if (outcome.warning.empty()) {
            m_warningsInRow = 0;
        } else if (m_warningsInRow++ == 0 && m_report) {
            // The new file is in place and is what the next start reads; only a power loss could undo it.
            m_report("store: saved " + m_path.string() + " but could not make it durable (" + outcome.warning +
                     "); the save may not survive a power loss");
        }
    } else if (m_failuresInRow++ == 0 && m_report) {
        // One line per run of failures: a full disk would otherwise fill the log once a frame.
        m_report("store: cannot save " + m_path.string() + " (" + outcome.failure +
                 "); the last good file is kept and saving is retried on later frames");
    }
    failure = outcome.failure;
    return !failed;
}

// The new bytes are complete on disk before any existing file is moved, so a failure up to that
// point leaves both the file and its backup as they were.
StoreWriter::Outcome StoreWriter::replaceFile(std::string_view bytes) {
    if (std::string e = ensureFolder(m_files, m_folder); !e.empty()) return {e, {}};
    if (std::string kind = notARegularFile(m_path); !kind.empty())
        return {m_path.string() + " is " + kind + ", not a regular file; it is left alone", {}};
    std::filesystem::path temp;
    if (std::string e = writeSyncedTemp(m_files, m_path, bytes, temp); !e.empty()) return {e, {}};
    // Only a file known to be good may become the backup; otherwise a damaged one would replace
    // the last good copy.
    if (m_fileIsGood) {
        // Between this rename and the next the file is missing and the backup is the newest good state.
        if (std::string e = renameFile(m_files, m_path, m_backup, true); !e.empty()) {
            ::unlink(temp.c_str());
            return {e, {}};
        }
        // If the next rename fails, this keeps a retry from moving anything over the backup just
        // made.
        m_fileIsGood = false;
    }
    if (std::string e = renameFile(m_files, temp, m_path); !e.empty()) {
        ::unlink(temp.c_str());
        return {e, {}};
    }
    m_fileIsGood = true;
    // The rename has happened: the new state is the file now, whatever the folder sync says.
    return {{}, syncFolder(m_files, m_folder)};
}

} // namespace rd
