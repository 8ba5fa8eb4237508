// ringdive-icon: writes the game's icon as a PNG of the given size, for the desktop menus and the web app.
//
//   ringdive-icon [--maskable] [--palette] SIZE OUT.png
//
// --maskable writes the icon for launchers that cut their own shape out of it (sea to every edge, the
// logo inside the middle circle every shape keeps). --palette writes it with at most 256 colours (an
// indexed PNG, less than half the bytes: the web app's icons are part of a first visit). The icon's
// flat fills and bands take nearly all its pixels in fewer colours than that; only the antialiased
// edges move, each to the nearest of the colours kept.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "game/art/sprite_recipes.hpp"

namespace {

/// zlib at its strongest in place of stb's own deflate, which has no Huffman tables of its own: the web
/// app's icons are part of a first visit.
unsigned char* zlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

} // namespace

#define STBIW_ZLIB_COMPRESS zlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

constexpr int kMaxSize = 4096;

int usage(std::ostream& err) {
    err << "usage: ringdive-icon [--maskable] [--palette] SIZE OUT.png  (SIZE in pixels, 1 to " << kMaxSize
        << ")\n";
    return 2;
}

using Rgba = std::array<uint8_t, 4>;

struct Shade {
    Rgba colour;
    uint64_t count; ///< pixels of this colour
};

/// Where in `palette` the colour nearest `c` is (the least squared distance over the four channels).
std::size_t nearest(const Rgba& c, const std::vector<Rgba>& palette) {
    std::size_t k = 0;
    int best = INT32_MAX;
    for (std::size_t j = 0; j < palette.size(); ++j) {
        int d = 0;
        for (int ch = 0; ch < 4; ++ch) d += (c[ch] - palette[j][ch]) * (c[ch] - palette[j][ch]);
        if (d < best) {
            best = d;
            k = j;
        }
    }
    return k;
}

/// Up to 256 colours for `shades` (every colour of the picture once, with its pixels): each when there
/// are no more, else the means of boxes cut at the weighted median of their widest channel (the box
/// with the most spread cut first), then moved twice to the mean of the colours nearest them.
std::vector<Rgba> paletteFor(std::vector<Shade> shades) {
    std::vector<Rgba> palette;
    if (shades.size() <= 256) {
        for (const Shade& s : shades) palette.push_back(s.colour);
        return palette;
    }
    struct Box {
        std::size_t begin, end;
        int channel = 0;
        double spread = 0; ///< pixels times the widest channel's range, squared
    };
    auto measure = [&](Box& b) {
        uint64_t pixels = 0;
        int widest = 0;
        for (int c = 0; c < 4; ++c) {
            uint8_t lo = 255, hi = 0;
            for (std::size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, shades[i].colour[c]);
                hi = std::max(hi, shades[i].colour[c]);
            }
            if (hi - lo > widest) {
                widest = hi - lo;
                b.channel = c;
            }
        }
        for (std::size_t i = b.begin; i < b.end; ++i) pixels += shades[i].count;
        b.spread = b.end - b.begin > 1 ? double(pixels) * widest * widest : 0;
    };
    std::vector<Box> boxes{{0, shades.size()}};
    measure(boxes[0]);
    while (boxes.size() < 256) {
        auto most = std::max_element(boxes.begin(), boxes.end(),
                                     [](const Box& a, const Box& b) { return a.spread < b.spread; });
        if (most->spread == 0) break;
        Box box = *most;
        const auto byChannel = [c = box.channel](const Shade& a, const Shade& b) {
            return a.colour[c] != b.colour[c] ? a.colour[c] < b.colour[c] : a.colour < b.colour;
        };
        std::sort(shades.begin() + box.begin, shades.begin() + box.end, byChannel);
        uint64_t total = 0, below = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) total += shades[i].count;
        std::size_t cut = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            below += shades[i].count;
            cut = i + 1;
            if (2 * below >= total) break;
        }
        Box low{box.begin, cut}, high{cut, box.end};
        measure(low);
        measure(high);
        *most = low;
        boxes.push_back(high);
    }
    std::vector<std::array<double, 4>> sums(boxes.size());
    std::vector<double> weights(boxes.size());
    auto settle = [&] {
        palette.clear();
        for (std::size_t k = 0; k < sums.size(); ++k) {
            if (weights[k] == 0) continue;
            Rgba c;
            for (int ch = 0; ch < 4; ++ch) c[ch] = static_cast<uint8_t>(sums[k][ch] / weights[k] + 0.5);
            palette.push_back(c);
        }
    };
    for (std::size_t k = 0; k < boxes.size(); ++k)
        for (std::size_t i = boxes[k].begin; i < boxes[k].end; ++i)
            for (int ch = 0; ch < 4; ++ch) {
                sums[k][ch] += double(shades[i].colour[ch]) * shades[i].count;
                if (ch == 0) weights[k] += double(shades[i].count);
            }
    settle();
    for (int round = 0; round < 2; ++round) {
        sums.assign(palette.size(), {});
        weights.assign(palette.size(), 0);
        for (const Shade& s : shades) {
            const std::size_t k = nearest(s.colour, palette);
            for (int ch = 0; ch < 4; ++ch) sums[k][ch] += double(s.colour[ch]) * s.count;
            weights[k] += double(s.count);
        }
        settle();
    }
    return palette;
}

/// A PNG's 32-bit number: big-endian.
void put32(std::string& to, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) to += static_cast<char>((v >> shift) & 0xFF);
}

void putChunk(std::string& png, const char* type, const std::string& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
    put32(png, static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(typed.size()))));
}

/// The picture as an indexed PNG of at most 256 colours (the palette with its alphas, rows unfiltered).
/// A fully clear pixel is one colour whatever its RGB.
bool writePalettePng(const std::filesystem::path& out, int size, const std::vector<uint8_t>& rgba) {
    const std::size_t n = static_cast<std::size_t>(size) * size;
    auto colourAt = [&](std::size_t i) {
        Rgba c{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
        if (c[3] == 0) c = {0, 0, 0, 0};
        return c;
    };
    std::map<Rgba, uint64_t> counts;
    for (std::size_t i = 0; i < n; ++i) ++counts[colourAt(i)];
    std::vector<Shade> shades;
    for (const auto& [c, count] : counts) shades.push_back({c, count});
    std::vector<Rgba> palette = paletteFor(shades);
    // The see-through entries first: tRNS then ends at the last of them.
    std::stable_sort(palette.begin(), palette.end(),
                     [](const Rgba& a, const Rgba& b) { return (a[3] < 255) > (b[3] < 255); });
    std::map<Rgba, uint8_t> index;
    for (const auto& [c, count] : counts) index[c] = static_cast<uint8_t>(nearest(c, palette));
    std::string rows;
    rows.reserve(n + size);
    for (int y = 0; y < size; ++y) {
        rows += '\0';
        for (int x = 0; x < size; ++x)
            rows += static_cast<char>(index[colourAt(static_cast<std::size_t>(y) * size + x)]);
    }
    int packedLength = 0;
    unsigned char* packed =
        zlibCompress(reinterpret_cast<unsigned char*>(rows.data()), static_cast<int>(rows.size()), &packedLength, 9);
    if (!packed) return false;
    std::string png("\x89PNG\r\n\x1a\n", 8), header, plte, trns;
    put32(header, static_cast<uint32_t>(size)); // width
    put32(header, static_cast<uint32_t>(size)); // height
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8-bit indices, deflate, no filter, no interlace
    for (const Rgba& c : palette) {
        plte.append({static_cast<char>(c[0]), static_cast<char>(c[1]), static_cast<char>(c[2])});
        if (c[3] < 255) trns += static_cast<char>(c[3]);
    }
    putChunk(png, "IHDR", header);
    putChunk(png, "PLTE", plte);
    if (!trns.empty()) putChunk(png, "tRNS", trns);
    putChunk(png, "IDAT", std::string(reinterpret_cast<char*>(packed), static_cast<std::size_t>(packedLength)));
    std::free(packed);
    putChunk(png, "IEND", "");
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char** argv) {
    bool maskable = false, palette = false;
    int at = 1;
    for (; at < argc && std::string_view(argv[at]).starts_with("--"); ++at) {
        const std::string_view flag = argv[at];
        if (flag == "--maskable") maskable = true;
        else if (flag == "--palette") palette = true;
        else return usage(std::cerr);
    }
    if (argc != at + 2) return usage(std::cerr);
    const std::string_view sizeText = argv[at];
    int size = 0;
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > kMaxSize) {
        std::cerr << "ringdive-icon: size \"" << sizeText << "\" is not a whole number of pixels from 1 to " << kMaxSize
                  << "\n";
        return usage(std::cerr);
    }
    const std::filesystem::path out = argv[at + 1];
    const rd::art::Image icon = maskable ? rd::art::maskableAppIcon(size) : rd::art::appIcon(size);
    // Unfiltered rows deflate best here: the sea's gradient and the logo's flat colours repeat whole
    // rows and runs, which filtering each row against the last turns into noise (a fifth smaller again).
    stbi_write_force_png_filter = 0;
    const bool written = palette ? writePalettePng(out, size, icon.pixels())
                                 : stbi_write_png(out.string().c_str(), size, size, 4, icon.pixels().data(), size * 4);
    if (!written) {
        std::cerr << "ringdive-icon: " << out.string() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
