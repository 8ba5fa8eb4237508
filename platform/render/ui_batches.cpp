/*
 * Searches batches from the newest back, then either extends the batch found or takes a fresh
 * slot, reusing emptied ones.
 */
#include "platform/render/ui_batches.hpp"

#include <algorithm>

namespace rd {

namespace {

bool overlaps(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

} // namespace

std::size_t UiBatches::place(std::uint64_t key, glm::vec4 box) {
    std::size_t into = m_used;
    for (std::size_t i = m_used; i-- > 0;) {
        const Batch& b = m_batches[i];
        if (b.key == key) into = i;
        // Tested after the key, so a drawing may join a batch of its own key that it overlaps, but
        // looks no further back.
        if (std::any_of(b.boxes.begin(), b.boxes.end(), [&](const glm::vec4& other) { return overlaps(box, other); })) break;
    }
    if (into == m_used) {
        if (m_used == m_batches.size()) m_batches.emplace_back();
        m_batches[m_used].key = key;
        m_batches[m_used].boxes.clear();
        ++m_used;
    }
    m_batches[into].boxes.push_back(box);
    return into;
}

} // namespace rd
