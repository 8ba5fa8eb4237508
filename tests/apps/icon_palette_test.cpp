// ringdive-icon --palette: the web app's icons as indexed PNGs. A picture of few colours comes out exactly
// as it was; a larger one moves only its antialiased edges, by a few levels, and takes less than half
// the bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/support/png_picture.hpp"

namespace {
namespace fs = std::filesystem;

struct Written {
    rd::test::Picture picture;
    std::uintmax_t bytes = 0;
    int colourType = -1; ///< the PNG header's: 6 RGBA, 3 indexed
};

Written icon(const std::string& options, const fs::path& out) {
    const std::string command = std::string(RD_BINARY_DIR) + "/ringdive-icon " + options + " " + out.string();
    Written w;
    if (std::system(command.c_str()) != 0) return w;
    w.picture.load(out);
    w.bytes = fs::file_size(out);
    std::ifstream in(out, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    w.colourType = header[25];
    return w;
}

TEST(IconPalette, KeepsFewColoursExactlyAndMovesManyOnlyAtTheirEdges) {
    const fs::path dir = fs::temp_directory_path() / ("rd_icon_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        std::string options;
        bool exact;  ///< at most 256 colours
    } cases[] = {{"8", true}, {"--maskable 12", true}, {"192", false}, {"--maskable 256", false}};
    for (const Case& c : cases) {
        const Written full = icon(c.options, dir / "full.png");
        const Written indexed = icon("--palette " + c.options, dir / "indexed.png");
        ASSERT_EQ(full.colourType, 6) << c.options;
        ASSERT_EQ(indexed.colourType, 3) << c.options;
        ASSERT_EQ(indexed.picture.width, full.picture.width) << c.options;
        ASSERT_EQ(indexed.picture.height, full.picture.height) << c.options;
        long moved = 0, far = 0;
        for (int y = 0; y < full.picture.height; ++y)
            for (int x = 0; x < full.picture.width; ++x) {
                const unsigned char *a = full.picture.at(x, y), *b = indexed.picture.at(x, y);
                if (a[3] == 0 && b[3] == 0) continue; // clear is clear whatever its colour
                int most = 0;
                for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(a[k] - b[k]));
                moved += most > 0;
                far += most > 8;
                EXPECT_LE(most, 64) << c.options << " at " << x << "," << y;
            }
        const long pixels = long(full.picture.width) * full.picture.height;
        if (c.exact) {
            EXPECT_EQ(moved, 0) << c.options;
        } else {
            EXPECT_LT(far * 100, pixels) << c.options << ": " << far << " pixels moved more than 8 levels";
            EXPECT_LT(indexed.bytes * 2, full.bytes) << c.options;
        }
    }
    fs::remove_all(dir);
}

} // namespace
