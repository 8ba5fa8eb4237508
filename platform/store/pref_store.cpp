#include "platform/store/pref_store.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/store/durable_file.hpp"
#include "platform/store/key_table.hpp"
#include "platform/store/store_format.hpp"
#include "platform/store/store_writer.hpp"

namespace rd {
namespace {

enum class LoadResult { Loaded, Missing, Unusable };

LoadResult loadFile(const std::filesystem::path& path, const PrefStoreOptions& options, std::string_view otherwise,
                    KeyTable& values) {
    auto report = [&](const std::string& line) {
        if (options.report) options.report(line);
    };
    std::string bytes;
    std::string error;
    switch (readWholeFile(path, bytes, error)) {
    case ReadResult::Missing:
        return LoadResult::Missing;
    case ReadResult::Failed:
        report("store: cannot read " + path.string() + " (" + error + "); " + std::string(otherwise));
        return LoadResult::Unusable;
    case ReadResult::Read:
        break;
    }
    std::vector<std::pair<std::string, int32_t>> entries;
    const std::string wrong = decodeStoreFile(bytes, entries);
    if (wrong.empty()) {
        values.clear();
        for (const auto& [key, value] : entries) values.insert(key, value);
        return LoadResult::Loaded;
    }
    // Kept, not deleted: whoever looks into a lost save needs the damaged bytes.
    std::string asideError;
    const std::filesystem::path aside = moveAside(path, asideError);
    report("store: " + path.string() + " is damaged (" + wrong + "); " +
           (aside.empty() ? "could not keep it aside (" + asideError + ")" : "kept as " + aside.string()) + "; " +
           std::string(otherwise));
    return LoadResult::Unusable;
}

} // namespace

struct PrefStore::Impl {
    PrefStoreOptions options;
    KeyTable values;
    bool dirty = false;
    std::function<void(std::string_view, int32_t)> observer;
    std::string payload; // reused for every flush so the game thread does not allocate in steady state
    std::unique_ptr<StoreWriter> writer;
};

PrefStore::PrefStore(PrefStoreOptions options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
    const std::filesystem::path& path = m_impl->options.path;
    if (path.empty()) return;

    const std::filesystem::path backup = StoreWriter::backupPath(path);
    const LoadResult main = loadFile(path, m_impl->options, "trying the backup " + backup.string(), m_impl->values);
    if (main != LoadResult::Loaded) {
        const LoadResult fallback = loadFile(backup, m_impl->options, "starting fresh", m_impl->values);
        if (main == LoadResult::Unusable && fallback == LoadResult::Missing && m_impl->options.report)
            m_impl->options.report("store: no backup " + backup.string() + "; starting fresh");
    }
    m_impl->writer = std::make_unique<StoreWriter>(path, m_impl->options.report, main == LoadResult::Loaded,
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
