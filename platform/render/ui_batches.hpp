#pragma once
// UiBatches: which batch each drawing of the interface layer joins, so the layer draws in few calls
// though it switches between programs (plain pictures, text) and textures. A drawing joins the earliest
// batch of its kind it can reach going back over the batches, stopping at the first that holds
// something it overlaps: what overlaps keeps its order, what lies side by side needs none. Reaching for
// the earliest leaves later drawings the most room to join batches before the ones they must follow.
// Pure bookkeeping of keys and boxes, so it is tested without a window.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rd {

class UiBatches {
public:
    /// Forgets every batch: a new layer.
    void clear() { m_used = 0; }
    /// The batch a drawing of `key` (its texture and program) covering `box` (min x, min y, max x, max y;
    /// edges that only touch do not overlap) joins: one already there, or size() - 1 when it starts one.
    std::size_t place(std::uint64_t key, glm::vec4 box);
    /// Batches in use, in drawing order.
    std::size_t size() const { return m_used; }
    std::uint64_t key(std::size_t batch) const { return m_batches[batch].key; }

private:
    struct Batch {
        std::uint64_t key = 0;
        std::vector<glm::vec4> boxes;
    };
    std::vector<Batch> m_batches; ///< kept between layers, so their boxes keep their room
    std::size_t m_used = 0;
};

} // namespace rd
