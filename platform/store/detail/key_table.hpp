#pragma once
// The store's values in memory: an open-addressing table from text keys to values, looked up with a
// std::string_view so a read builds no string and allocates nothing. Keys are only ever added or all
// cleared at once, so the table needs no tombstones.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class KeyTable {
public:
    /// The value under `key`, or nullptr; valid until the next insert() or clear().
    const int32_t* find(std::string_view key) const noexcept {
        if (m_size == 0) return nullptr;
        const uint64_t hash = hashOf(key);
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (!slot.used) return nullptr;
            if (slot.hash == hash && slot.key == key) return &slot.value;
        }
    }
    int32_t* find(std::string_view key) noexcept {
        return const_cast<int32_t*>(static_cast<const KeyTable&>(*this).find(key));
    }

    /// Adds a key that find() does not hold.
    void insert(std::string_view key, int32_t value);
    /// Removes every key, keeping the room already allocated.
    void clear();
    size_t size() const { return m_size; }

    /// Calls f(key, value) for every key, in no particular order.
    template <typename F>
    void forEach(F&& f) const {
        for (const Slot& slot : m_slots)
            if (slot.used) f(std::string_view(slot.key), slot.value);
    }

private:
    struct Slot {
        std::string key;
        uint64_t hash = 0;
        int32_t value = 0;
        bool used = false;
    };

    static uint64_t hashOf(std::string_view key) noexcept {
        // FNV-1a, then a multiply-xorshift so the low bits that pick the slot depend on every byte.
        uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : key) h = (h ^ c) * 0x100000001b3ull;
        h ^= h >> 32;
        h *= 0xd6e8feb86659fd93ull;
        return h ^ (h >> 32);
    }
    void place(Slot&& slot);
    void grow();

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_size = 0;
};

} // namespace rd
