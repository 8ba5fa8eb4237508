#pragma once
// AtlasPacker: where rectangles go in a square texture, bottom-left on a skyline: each block goes as low
// as it can, then as far left, so a large block placed first (the font's glyphs) leaves the space beside
// it usable rather than a tall empty shelf. Blocks never move and never overlap; corners and sizes are
// rounded up to a multiple of kAlign, so the mipmap levels a picture's gutter protects start on whole
// texels of every level. Plain data, no GL: tests check a packing headless.

#include <vector>

#include <glm/glm.hpp>

namespace rd::art {

class AtlasPacker {
public:
    /// Corners and sizes are multiples of this many texels.
    static constexpr int kAlign = 8;

    explicit AtlasPacker(int size) : m_size(size), m_skyline{{0, size, 0}} {}

    /// A free spot for a block of `size` texels (rounded up to kAlign), taken; false when none is left.
    bool place(glm::ivec2 size, glm::ivec2& at);
    int size() const { return m_size; }
    /// Texels taken so far, rounding included.
    long long used() const { return m_used; }

private:
    struct Span {
        int x, width, top; ///< a run of columns filled up to `top`
    };
    /// The lowest top a block `width` wide starting at span `i` would sit on; -1 when it runs off the edge.
    int restingTop(std::size_t i, int width) const;

    int m_size;
    std::vector<Span> m_skyline; ///< left to right, covering the whole width
    long long m_used = 0;
};

/// Where the interface's atlas puts things: the font's square of glyphs first, at a corner, then each
/// picture inside a gutter of kGutter texels of its own edge (filtering and the first kLevels mipmap
/// levels never reach a neighbour). Plain data: the GL atlas uploads where this says.
class InterfaceLayout {
public:
    static constexpr int kSize = 2048;
    static constexpr int kGutter = 8;
    static constexpr int kLevels = 3; ///< mipmap levels below the base one that the gutter covers (2^3 = 8)

    /// `glyphArea`: the side of the font's own square atlas (at most kSize - 2 kGutter).
    explicit InterfaceLayout(int glyphArea);
    /// The corner of the glyphs' square.
    glm::ivec2 glyphs() const { return m_glyphs; }
    /// The corner of a picture's own pixels, inside its gutter; false when it no longer fits.
    bool add(glm::ivec2 size, glm::ivec2& corner);

private:
    AtlasPacker m_packer{kSize};
    glm::ivec2 m_glyphs{0};
};

} // namespace rd::art
