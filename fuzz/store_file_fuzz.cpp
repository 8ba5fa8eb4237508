// libFuzzer target: the store file reader. Any bytes either decode or are refused with a reason; what
// decodes encodes back to the same bytes and decodes again to the same entries.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/detail/store_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::pair<std::string, int32_t>> entries;
    const std::string wrong = rd::decodeStoreFile(bytes, entries);
    if (!wrong.empty()) {
        if (!entries.empty()) std::abort(); // a refused file yields nothing
        return 0;
    }
    if (entries.size() > rd::kMaxStoreKeys) std::abort();
    std::string payload;
    for (const auto& [key, value] : entries) {
        if (key.size() > rd::kMaxStoreKeyBytes) std::abort();
        rd::appendStoreEntry(payload, key, value);
    }
    std::string again;
    rd::encodeStoreFile(again, payload, static_cast<uint32_t>(entries.size()));
    if (again != bytes) std::abort();
    std::vector<std::pair<std::string, int32_t>> reread;
    if (!rd::decodeStoreFile(again, reread).empty() || reread != entries) std::abort();
    return 0;
}
