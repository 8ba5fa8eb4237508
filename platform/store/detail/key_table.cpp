#include "platform/store/detail/key_table.hpp"

#include <utility>

namespace rd {
namespace {
constexpr size_t kFirstCapacity = 128; // room for every game key at under half full
}

void KeyTable::insert(std::string_view key, int32_t value) {
    // At most half full keeps probe runs short.
    if ((m_size + 1) * 2 > m_slots.size()) grow();
    place(Slot{std::string(key), hashOf(key), value, true});
    ++m_size;
}

void KeyTable::clear() {
    for (Slot& slot : m_slots) slot = Slot{};
    m_size = 0;
}

void KeyTable::place(Slot&& slot) {
    size_t i = slot.hash & m_mask;
    while (m_slots[i].used) i = (i + 1) & m_mask;
    m_slots[i] = std::move(slot);
}

void KeyTable::grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.clear();
    m_slots.resize(old.empty() ? kFirstCapacity : old.size() * 2);
    m_mask = m_slots.size() - 1;
    for (Slot& slot : old)
        if (slot.used) place(std::move(slot));
}

} // namespace rd
