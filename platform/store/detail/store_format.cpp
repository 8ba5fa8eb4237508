/*
 * Turns store entries into the bytes of one checksummed file and back. Writing goes from
 * appendStoreEntry, once per entry, to encodeStoreFile, which adds the header and the checksum.
 * decodeStoreFile checks from the outside in, first magic, version, count and length, then the
 * checksum, then each entry, so no length is used before it has been compared with the bytes
 * present. On failure the entries are left empty.
 */
#include "platform/store/detail/store_format.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

namespace rd {
namespace {

constexpr std::string_view kMagic = "RDPS";
constexpr size_t kHeaderBytes = 16;
constexpr size_t kChecksumBytes = 4;

// Entry i is the CRC of the single byte i, worked out bit by bit with the reflected polynomial.
// For 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// Shifts instead of a memory copy keep the file the same on any byte order: 300 becomes 2C 01 00
// 00.
void putU32(std::string& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.append(bytes, 4);
}

uint32_t getU32(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

} // namespace

uint32_t crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Adds 8 bytes plus the key, so "hp" takes 10. A negative value is stored as its two's complement,
// -1 as FF FF FF FF, and the decoder casts it back.
void appendStoreEntry(std::string& payload, std::string_view key, int32_t value) {
    putU32(payload, static_cast<uint32_t>(key.size()));
    payload.append(key);
    putU32(payload, static_cast<uint32_t>(value));
}

void encodeStoreFile(std::string& out, std::string_view payload, uint32_t entryCount) {
    out.clear();
    out.append(kMagic);
    putU32(out, kStoreFormatVersion);
    putU32(out, entryCount);
    putU32(out, static_cast<uint32_t>(payload.size()));
    out.append(payload);
    // The checksum is computed before putU32 appends to `out`, so it covers the header and payload
    // but not itself.
    putU32(out, crc32(out));
}

std::string decodeStoreFile(std::string_view bytes, std::vector<std::pair<std::string, int32_t>>& entries) {
    entries.clear();
    const size_t size = bytes.size();
    if (size == 0) return "empty file";
    // A short file that starts like ours was cut off; anything else is not a store file at all.
    const size_t magicPart = std::min(size, kMagic.size());
    // Compares only as many bytes as exist: "RD" passes here and is reported as truncated below,
    // while "hello" is refused as foreign.
    if (bytes.substr(0, magicPart) != kMagic.substr(0, magicPart)) return "not a store file (bad magic bytes)";
    if (size < kHeaderBytes + kChecksumBytes)
        return "truncated: " + std::to_string(size) + " bytes, shorter than a header";
    const uint32_t version = getU32(bytes, 4);
    if (version != kStoreFormatVersion)
        return "unsupported format version " + std::to_string(version) + " (this build reads " +
               std::to_string(kStoreFormatVersion) + ")";
    const uint32_t count = getU32(bytes, 8);
    if (count > kMaxStoreKeys)
        return "holds " + std::to_string(count) + " keys, more than the " + std::to_string(kMaxStoreKeys) + " allowed";
    // Summed in 64 bits because a damaged length near 2^32 would wrap in 32. With a 10-byte
    // payload the file has to be exactly 16 + 10 + 4 = 30 bytes.
    const uint64_t expected = uint64_t{kHeaderBytes} + getU32(bytes, 12) + kChecksumBytes;
    if (size < expected)
        return "truncated: " + std::to_string(size) + " of " + std::to_string(expected) + " bytes";
    if (size > expected)
        return std::to_string(size - expected) + " unexpected bytes after the end (" + std::to_string(expected) +
               " expected)";
    const uint32_t stored = getU32(bytes, size - kChecksumBytes);
    const uint32_t computed = crc32(bytes.substr(0, size - kChecksumBytes));
    if (stored != computed)
        return "checksum mismatch (stored " + std::to_string(stored) + ", computed " + std::to_string(computed) + ")";

    // The checksum matched, so what follows only fails for a file written by a faulty writer.
    auto fail = [&](std::string why) {
        entries.clear();
        return why;
    };
    const size_t end = size - kChecksumBytes;
    size_t at = kHeaderBytes;
    // The views point into `bytes`, not into `entries`, so they stay valid when the vector
    // reallocates.
    std::unordered_set<std::string_view> seen;
    for (uint32_t i = 0; i < count; ++i) {
        // `at` never passes `end`, so this unsigned subtraction cannot wrap.
        if (end - at < 4) return fail("entry " + std::to_string(i) + " of " + std::to_string(count) + " is missing");
        const uint32_t keyBytes = getU32(bytes, at);
        at += 4;
        // The extra 4 is the value after the key. In 32 bits a key length of 0xFFFFFFFF plus 4
        // would wrap to 3 and slip through.
        if (end - at < uint64_t{keyBytes} + 4)
            return fail("entry " + std::to_string(i) + " runs past the end of the payload");
        if (keyBytes > kMaxStoreKeyBytes)
            return fail("entry " + std::to_string(i) + " has a key of " + std::to_string(keyBytes) + " bytes, more than the " +
                        std::to_string(kMaxStoreKeyBytes) + " allowed");
        std::string_view key = bytes.substr(at, keyBytes);
        at += keyBytes;
        if (!seen.insert(key).second) return fail("key \"" + std::string(key.substr(0, 40)) + "\" appears twice");
        entries.emplace_back(std::string(key), static_cast<int32_t>(getU32(bytes, at)));
        at += 4;
    }
    if (at != end)
        return fail(std::to_string(end - at) + " payload bytes left after " + std::to_string(count) + " entries");
    return {};
}

} // namespace rd
