/*
 * Checks that the buffer holds four bytes for each pixel, makes the folders leading to the file
 * and encodes it in one call.
 */
#include "platform/hosts/desktop/png_file.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace rd {

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        error = "no pixels to write";
        return false;
    }
    // The result is not looked at: where the folder is missing, the write below fails and reports
    // it.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace rd
