#include "platform/store/pref_store.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/store/detail/durable_file.hpp"
#include "platform/store/detail/key_table.hpp"
#include "platform/store/detail/store_format.hpp"
#include "platform/store/detail/store_writer.hpp"

namespace rd {
namespace {

enum class LoadResult { Loaded, Missing, Unusable };

constexpr int kFirstRetryFrames = 30;
constexpr int kLongestRetryFrames = 1920;

LoadResult loadFile(FileOps& files, const std::filesystem::path& path, const PrefStoreOptions& options,
                    std::string_view otherwise, KeyTable& values) {
    auto report = [&](const std::string& line) {
        if (options.report) options.report(line);
    };
    std::string bytes;
    std::string error;
    std::string wrong;
    std::vector<std::pair<std::string, int32_t>> entries;
    switch (readWholeFile(files, path, kMaxStoreFileBytes, bytes, error)) {
    case ReadResult::Missing:
        return LoadResult::Missing;
    case ReadResult::Failed:
        report("store: cannot read " + path.string() + " (" + error + "); " + std::string(otherwise));
        return LoadResult::Unusable;
    case ReadResult::TooLarge:
        wrong = error;
        break;
    case ReadResult::Read:
        wrong = decodeStoreFile(bytes, entries);
        break;
    }
    if (wrong.empty()) {
        values.clear();
        for (const auto& [key, value] : entries) values.insert(key, value);
        return LoadResult::Loaded;
    }
    // Kept, not deleted: whoever looks into a lost save needs the damaged bytes.
    std::string asideError;
    const std::filesystem::path aside = moveAside(files, path, asideError);
    report("store: " + path.string() + " is damaged (" + wrong + "); " +
           (aside.empty() ? "could not keep it aside (" + asideError + ")" : "kept as " + aside.string()) + "; " +
           std::string(otherwise));
    return LoadResult::Unusable;
}

} // namespace

struct PrefStore::Impl {
    PrefStoreOptions options;
    FileOps* files = nullptr;
    KeyTable values;
    bool dirty = false;
    std::string refused;     // why the path is not used at all
    StoreOrigin origin = StoreOrigin::Fresh;
    bool reportedFull = false;
    int framesSinceRetry = 0;
    int retryGap = kFirstRetryFrames;
    std::function<void(std::string_view, int32_t)> observer;
    std::string payload; // reused for every flush so the game thread does not allocate in steady state
    std::unique_ptr<StoreWriter> writer;
};

PrefStore::PrefStore(PrefStoreOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
    m_impl->files = m_impl->options.files ? m_impl->options.files : &FileOps::system();
    if (m_impl->options.path.empty()) return;
    // A store that is a link stays one: its real file is read and replaced, with the backup and the
    // temporary file beside that.
    m_impl->options.path = followLinks(m_impl->options.path);
    const std::filesystem::path& path = m_impl->options.path;

    // A folder, a FIFO or a device at the path is nobody's store file: it is never read (a FIFO would
    // block), never taken for a damaged store and renamed (that would move a system device aside).
    if (std::string kind = notARegularFile(path); !kind.empty()) {
        m_impl->refused = path.string() + " is " + kind + ", not a store file; progress is kept in memory only";
        if (m_impl->options.report) m_impl->options.report("store: " + m_impl->refused);
        return;
    }
    const std::filesystem::path backup = StoreWriter::backupPath(path);
    const LoadResult main =
        loadFile(*m_impl->files, path, m_impl->options, "trying the backup " + backup.string(), m_impl->values);
    if (main == LoadResult::Loaded) m_impl->origin = StoreOrigin::File;
    if (main != LoadResult::Loaded) {
        const LoadResult fallback = loadFile(*m_impl->files, backup, m_impl->options, "starting fresh", m_impl->values);
        if (main == LoadResult::Unusable && fallback == LoadResult::Missing && m_impl->options.report)
            m_impl->options.report("store: no backup " + backup.string() + "; starting fresh");
        // Only a main file that was there and unusable is news: a missing one with a backup is what a
        // crash between the writer's two renames leaves, and the backup is then the newest save.
        if (fallback == LoadResult::Loaded)
            m_impl->origin = main == LoadResult::Unusable ? StoreOrigin::Backup : StoreOrigin::File;
        else if (main == LoadResult::Unusable || fallback == LoadResult::Unusable)
            m_impl->origin = StoreOrigin::Lost;
    }
    m_impl->writer =
        std::make_unique<StoreWriter>(path, m_impl->options.report, main == LoadResult::Loaded, *m_impl->files,
                                      m_impl->options.writeInline);
}

PrefStore::~PrefStore() {
    flush();
    m_impl->writer.reset();
}

int32_t PrefStore::ReadInt(std::string_view key) const {
    const int32_t* value = m_impl->values.find(key);
    return value ? *value : 0;
}

void PrefStore::WriteInt(std::string_view key, int32_t value) {
    if (int32_t* held = m_impl->values.find(key); !held) {
        if (key.size() > kMaxStoreKeyBytes || m_impl->values.size() >= kMaxStoreKeys) {
            // Only a script or bad data names keys like these; the game's own keys always fit.
            if (!m_impl->reportedFull && m_impl->options.report)
                m_impl->options.report("store: key \"" + std::string(key.substr(0, 40)) + (key.size() > 40 ? "..." : "") +
                                       "\" not stored: a store holds at most " + std::to_string(kMaxStoreKeys) +
                                       " keys of at most " + std::to_string(kMaxStoreKeyBytes) + " bytes");
            m_impl->reportedFull = true;
            return;
        }
        m_impl->values.insert(key, value);
        m_impl->dirty = true;
    } else if (*held != value) {
        *held = value;
        m_impl->dirty = true;
    }
    if (m_impl->observer) m_impl->observer(key, value);
}

void PrefStore::ClearAll() {
    if (m_impl->values.size() != 0) {
        m_impl->values.clear();
        m_impl->dirty = true;
    }
    if (m_impl->observer) m_impl->observer("", 0);
}

void PrefStore::ReplaceAll(const std::vector<std::pair<std::string, int32_t>>& entries) {
    m_impl->values.clear();
    m_impl->dirty = true;
    if (m_impl->observer) m_impl->observer("", 0);
    for (const auto& [key, value] : entries) {
        if (int32_t* held = m_impl->values.find(key)) *held = value;
        else m_impl->values.insert(key, value);
        if (m_impl->observer) m_impl->observer(key, value);
    }
}

void PrefStore::flush() {
    StoreWriter* writer = m_impl->writer.get();
    // After a failed save the state goes again even if nothing changed, so it is not lost to a full disk
    // that has since been cleared.
    if (!m_impl->dirty && !(writer && writer->lastWriteFailed())) return;
    m_impl->dirty = false;
    if (!writer) return;
    std::string& payload = m_impl->payload;
    payload.clear();
    m_impl->values.forEach([&](std::string_view key, int32_t value) { appendStoreEntry(payload, key, value); });
    writer->submit(payload, static_cast<uint32_t>(m_impl->values.size()));
}

void PrefStore::endFrame() {
    if (m_impl->dirty) {
        flush();
        return;
    }
    StoreWriter* writer = m_impl->writer.get();
    if (!writer || !writer->lastWriteFailed()) {
        m_impl->framesSinceRetry = 0;
        m_impl->retryGap = kFirstRetryFrames;
        return;
    }
    // A failed save is tried again though nothing changes, spaced out so a full disk is not hammered.
    if (++m_impl->framesSinceRetry < m_impl->retryGap) return;
    m_impl->framesSinceRetry = 0;
    m_impl->retryGap = std::min(m_impl->retryGap * 2, kLongestRetryFrames);
    flush();
}

bool PrefStore::saveFailing() const {
    return !m_impl->refused.empty() || (m_impl->writer && m_impl->writer->lastWriteFailed());
}

StoreOrigin PrefStore::origin() const { return m_impl->origin; }

std::string PrefStore::problem() const {
    if (!m_impl->refused.empty()) return m_impl->refused;
    if (m_impl->writer && m_impl->writer->lastWriteFailed()) return m_impl->writer->lastFailure();
    return {};
}

void PrefStore::waitIdle() {
    if (m_impl->writer) m_impl->writer->waitIdle();
}

bool PrefStore::dirty() const { return m_impl->dirty; }

uint64_t PrefStore::filesWritten() const { return m_impl->writer ? m_impl->writer->filesWritten() : 0; }

void PrefStore::setWriteObserver(std::function<void(std::string_view key, int32_t value)> observer) {
    m_impl->observer = std::move(observer);
}

std::vector<std::pair<std::string, int32_t>> PrefStore::snapshot() const {
    std::vector<std::pair<std::string, int32_t>> all;
    all.reserve(m_impl->values.size());
    m_impl->values.forEach([&](std::string_view key, int32_t value) { all.emplace_back(key, value); });
    std::sort(all.begin(), all.end());
    return all;
}

std::filesystem::path PrefStore::defaultPath() {
    // Relative values are ignored, as the XDG base directory rules ask.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "ringdive" / "progress.store";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "ringdive" / "progress.store";
    return {};
}

} // namespace rd
