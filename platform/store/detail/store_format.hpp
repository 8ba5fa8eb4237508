#pragma once
// The bytes of a store file. All numbers are little-endian:
//
//   "RDPS"  u32 version  u32 entry count  u32 payload bytes  payload  u32 CRC-32 of everything before it
//   entry:  u32 key bytes  key bytes  i32 value
//
// Keys are length-prefixed, so any text (spaces, newlines, any byte) round-trips unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rd {

inline constexpr uint32_t kStoreFormatVersion = 1;

/// Keys one store may hold; the game defines about a hundred.
inline constexpr uint32_t kMaxStoreKeys = 4096;
/// Bytes of one key; the game's longest is under 20.
inline constexpr uint32_t kMaxStoreKeyBytes = 1024;
/// The largest file a store of kMaxStoreKeys keys of kMaxStoreKeyBytes can make; a larger one is damaged.
inline constexpr uint64_t kMaxStoreFileBytes = 16 + uint64_t{kMaxStoreKeys} * (4 + kMaxStoreKeyBytes + 4) + 4;

/// Appends one entry to a payload that encodeStoreFile() will wrap.
void appendStoreEntry(std::string& payload, std::string_view key, int32_t value);

/// Replaces `out` with a whole file holding `payload` (`entryCount` entries); reuses out's capacity.
void encodeStoreFile(std::string& out, std::string_view payload, uint32_t entryCount);

/// Decodes a whole file into `entries`. Returns what is wrong with it, or an empty string when it is sound.
std::string decodeStoreFile(std::string_view bytes, std::vector<std::pair<std::string, int32_t>>& entries);

/// CRC-32 (IEEE 802.3, the zlib one) of the bytes.
uint32_t crc32(std::string_view bytes);

} // namespace rd
