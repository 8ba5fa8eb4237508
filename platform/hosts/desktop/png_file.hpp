#pragma once
// PNG files of the window's pixels (screenshots for tests and bug reports), written with stb_image_write.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rd {

/// Writes RGBA pixels (top row first) as a PNG; false with the reason on failure.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

} // namespace rd
