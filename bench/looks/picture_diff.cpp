// picture_diff: how two screenshots of the same frame differ, pixel by pixel, and a picture of them side
// by side (before | after | the difference, brightened eight times) for a person to judge.
//
// Prints one CSV row: the share of pixels that changed at all, the share that changed by more than
// 8 of 255 in some channel (about what an eye can pick out on a phone's screen), the mean change of a
// changed pixel and the largest change, in 0..255 steps of the channel that changed most.
// Usage: picture_diff BEFORE.png AFTER.png [SIDE_BY_SIDE.png]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/hosts/desktop/png_file.hpp"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: picture_diff BEFORE.png AFTER.png [SIDE_BY_SIDE.png]\n");
        return 2;
    }
    int w[2], h[2], n = 0;
    unsigned char* px[2];
    for (int i = 0; i < 2; ++i) {
        px[i] = stbi_load(argv[1 + i], &w[i], &h[i], &n, 4);
        if (!px[i]) {
            std::fprintf(stderr, "picture_diff: cannot read %s: %s\n", argv[1 + i], stbi_failure_reason());
            return 1;
        }
    }
    if (w[0] != w[1] || h[0] != h[1]) {
        std::fprintf(stderr, "picture_diff: %dx%d against %dx%d\n", w[0], h[0], w[1], h[1]);
        return 1;
    }
    const int width = w[0], height = h[0];
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    std::size_t changed = 0, visible = 0;
    double sum = 0;
    int largest = 0;
    std::vector<uint8_t> side(pixels * 3 * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            int most = 0;
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(px[0][at + k] - px[1][at + k]));
            if (most > 0) ++changed, sum += most;
            if (most > 8) ++visible;
            largest = std::max(largest, most);
            for (int k = 0; k < 4; ++k) {
                const std::size_t row = static_cast<std::size_t>(y) * width * 3;
                side[(row + x) * 4 + k] = px[0][at + k];
                side[(row + width + x) * 4 + k] = px[1][at + k];
                side[(row + 2 * width + x) * 4 + k] =
                    k == 3 ? 255 : static_cast<uint8_t>(std::min(255, std::abs(px[0][at + k] - px[1][at + k]) * 8));
            }
        }
    std::printf("%.4f,%.4f,%.2f,%d\n", static_cast<double>(changed) / static_cast<double>(pixels),
                static_cast<double>(visible) / static_cast<double>(pixels), changed ? sum / static_cast<double>(changed) : 0.0,
                largest);
    if (argc == 4) {
        std::string error;
        if (!rd::writePng(argv[3], width * 3, height, side, error)) {
            std::fprintf(stderr, "picture_diff: %s\n", error.c_str());
            return 1;
        }
    }
    stbi_image_free(px[0]);
    stbi_image_free(px[1]);
    return 0;
}
