#include "platform/render/procedural/atlas_packer.hpp"

#include <algorithm>
#include <cassert>

namespace rd::art {

namespace {

int roundUp(int v) { return (v + AtlasPacker::kAlign - 1) / AtlasPacker::kAlign * AtlasPacker::kAlign; }

} // namespace

int AtlasPacker::restingTop(std::size_t i, int width) const {
    if (m_skyline[i].x + width > m_size) return -1;
    int top = 0, left = width;
    for (std::size_t k = i; left > 0; ++k) {
        top = std::max(top, m_skyline[k].top);
        left -= m_skyline[k].width;
    }
    return top;
}

bool AtlasPacker::place(glm::ivec2 size, glm::ivec2& at) {
    const int w = roundUp(size.x), h = roundUp(size.y);
    if (size.x <= 0 || size.y <= 0 || w > m_size || h > m_size) return false;
    std::size_t best = m_skyline.size();
    int bestTop = m_size;
    for (std::size_t i = 0; i < m_skyline.size(); ++i) {
        const int top = restingTop(i, w);
        if (top >= 0 && top + h <= m_size && top < bestTop) best = i, bestTop = top;
    }
    if (best == m_skyline.size()) return false;
    at = {m_skyline[best].x, bestTop};

    // The block's columns now end at its top; spans it covers go, one it covers in part is cut.
    const int end = at.x + w;
    std::vector<Span> next(m_skyline.begin(), m_skyline.begin() + static_cast<std::ptrdiff_t>(best));
    next.push_back({at.x, w, bestTop + h});
    for (std::size_t k = best; k < m_skyline.size(); ++k) {
        const Span& s = m_skyline[k];
        if (s.x + s.width <= end) continue;
        if (s.x < end) next.push_back({end, s.x + s.width - end, s.top});
        else next.push_back(s);
    }
    // Neighbours at one height are one span, so the search stays short.
    m_skyline.clear();
    for (const Span& s : next) {
        if (!m_skyline.empty() && m_skyline.back().top == s.top) m_skyline.back().width += s.width;
        else m_skyline.push_back(s);
    }
    m_used += static_cast<long long>(w) * h;
    return true;
}

InterfaceLayout::InterfaceLayout(int glyphArea) {
    // A cleared gutter round the glyphs keeps the pictures' filtering off their edge and theirs off the pictures.
    [[maybe_unused]] const bool placed = m_packer.place(glm::ivec2(glyphArea + 2 * kGutter), m_glyphs);
    assert(placed && "the font's atlas is larger than the interface's");
    m_glyphs += glm::ivec2(kGutter);
}

bool InterfaceLayout::add(glm::ivec2 size, glm::ivec2& corner) {
    if (size.x <= 0 || size.y <= 0 || !m_packer.place(size + glm::ivec2(2 * kGutter), corner)) return false;
    corner += glm::ivec2(kGutter);
    return true;
}

} // namespace rd::art
