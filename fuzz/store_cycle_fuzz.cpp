// libFuzzer target: the whole store cycle. The input's first part is put at the store path as the
// file on disk; the rest is a program of writes, clears and flushes. Whatever the file held, opening
// never crashes, and after the store is closed a fresh open reads back exactly what it last held.
//
// Input: u16 file length, that many bytes of file, then operations of one byte each:
//   0: WriteInt(key, value) with u8 key length, key bytes, i32 value   1: ClearAll
//   2: flush                                                           3: endFrame

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/file_ops.hpp"
#include "platform/store/pref_store.hpp"

namespace {

// Durability is not what is fuzzed here: skipping the syncs keeps thousands of runs a second.
class NoSyncFileOps : public rd::FileOps {
public:
    int fsync(int) override { return 0; }
    int fsyncFolder(int) override { return 0; }
};

const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "rd-fuzz-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return made;
}

struct Reader {
    const uint8_t* at;
    const uint8_t* end;
    bool take(void* out, size_t n) {
        if (static_cast<size_t>(end - at) < n) return false;
        std::memcpy(out, at, n);
        at += n;
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NoSyncFileOps files;
    const std::filesystem::path path = folder() / "progress.store";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove_all(entry, ec);

    Reader in{data, data + size};
    uint16_t fileBytes = 0;
    if (in.take(&fileBytes, 2)) {
        const size_t n = std::min<size_t>(fileBytes, static_cast<size_t>(in.end - in.at));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(in.at), static_cast<std::streamsize>(n));
        in.at += n;
    }

    std::vector<std::pair<std::string, int32_t>> held;
    {
        rd::PrefStore store(rd::PrefStoreOptions{path, [](std::string_view) {}, &files});
        uint8_t op = 0;
        while (in.take(&op, 1)) {
            switch (op % 4) {
            case 0: {
                uint8_t keyBytes = 0;
                int32_t value = 0;
                if (!in.take(&keyBytes, 1) || static_cast<size_t>(in.end - in.at) < keyBytes) break;
                const std::string key(reinterpret_cast<const char*>(in.at), keyBytes);
                in.at += keyBytes;
                if (!in.take(&value, 4)) break;
                store.WriteInt(key, value);
                if (store.ReadInt(key) != value) std::abort();
                break;
            }
            case 1: store.ClearAll(); break;
            case 2: store.flush(); break;
            case 3: store.endFrame(); break;
            }
        }
        held = store.snapshot();
    } // closing saves
    rd::PrefStore reopened(rd::PrefStoreOptions{path, [](std::string_view) { std::abort(); }, &files});
    if (reopened.snapshot() != held) std::abort(); // nothing held was lost, nothing appeared
    return 0;
}
