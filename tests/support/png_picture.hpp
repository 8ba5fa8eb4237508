#pragma once
// A PNG the game wrote (a screenshot), read back as RGBA rows for a test to look at. The image reader
// is compiled into each test file that includes this, private to it (STB_IMAGE_STATIC).

#include <cstddef>
#include <filesystem>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace rd::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool load(const std::filesystem::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
        if (!data) return false;
        rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
        stbi_image_free(data);
        return true;
    }
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    /// The text fill of white labels: every channel close to full.
    bool white(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] >= 245 && p[1] >= 245 && p[2] >= 245;
    }
};

} // namespace rd::test
