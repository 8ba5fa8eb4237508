// ringdive-icon: writes the game's icon as a PNG of the given size, for the desktop menus and the web app.
//
//   ringdive-icon [--maskable] SIZE OUT.png
//
// --maskable writes the icon for launchers that cut their own shape out of it (sea to every edge, the
// logo inside the middle circle every shape keeps).

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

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
    err << "usage: ringdive-icon [--maskable] SIZE OUT.png  (SIZE in pixels, 1 to " << kMaxSize << ")\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const bool maskable = argc > 1 && std::string_view(argv[1]) == "--maskable";
    if (argc != 3 + (maskable ? 1 : 0)) return usage(std::cerr);
    const std::string_view sizeText = argv[maskable ? 2 : 1];
    int size = 0;
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > kMaxSize) {
        std::cerr << "ringdive-icon: size \"" << sizeText << "\" is not a whole number of pixels from 1 to " << kMaxSize
                  << "\n";
        return usage(std::cerr);
    }
    const std::filesystem::path out = argv[maskable ? 3 : 2];
    const rd::art::Image icon = maskable ? rd::art::maskableAppIcon(size) : rd::art::appIcon(size);
    // Unfiltered rows deflate best here: the sea's gradient and the logo's flat colours repeat whole
    // rows and runs, which filtering each row against the last turns into noise (a fifth smaller again).
    stbi_write_force_png_filter = 0;
    if (!stbi_write_png(out.string().c_str(), size, size, 4, icon.pixels().data(), size * 4)) {
        std::cerr << "ringdive-icon: " << out.string() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
