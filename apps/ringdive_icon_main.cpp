// ringdive-icon: writes the game's icon as a PNG of the given size, for the desktop menus and the web app.
//
//   ringdive-icon SIZE OUT.png

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "game/art/sprite_recipes.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

constexpr int kMaxSize = 4096;

// Returns the exit status for bad arguments, so main can print the text and leave in one
// statement.
int usage(std::ostream& err) {
    err << "usage: ringdive-icon SIZE OUT.png  (SIZE in pixels, 1 to " << kMaxSize << ")\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage(std::cerr);
    const std::string_view sizeText = argv[1];
    int size = 0;
    // from_chars stops at the first character that is no digit, so "64px" gives 64 with end at the
    // "p"; comparing end with the end of the text refuses it. A number too large for int sets ec.
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > kMaxSize) {
        std::cerr << "ringdive-icon: size \"" << sizeText << "\" is not a whole number of pixels from 1 to " << kMaxSize
                  << "\n";
        return usage(std::cerr);
    }
    const std::filesystem::path out = argv[2];
    const rd::art::Image icon = rd::art::appIcon(size);
    // Four bytes a pixel with no padding between rows: at size 256 a row is 1024 bytes. A result
    // of 0 means the write failed.
    if (!stbi_write_png(out.string().c_str(), size, size, 4, icon.pixels().data(), size * 4)) {
        std::cerr << "ringdive-icon: " << out.string() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
