// The menu is a live sea, not a still picture: a second apart in a real window, the water has moved
// under the buttons and the rings have drifted across the sky above the horizon.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/frame/game_window.hpp"
#include "tests/support/png_picture.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

using test::Picture;

/// Share of the pixels in rows [y0, y1) that differ visibly between two pictures of one size.
double changedShare(const Picture& a, const Picture& b, int y0, int y1) {
    long changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            if (d > 24) ++changed;
        }
    return static_cast<double>(changed) / (static_cast<double>(y1 - y0) * a.width);
}

TEST(MovingMenu, TwoFramesASecondApartDifferInTheSeaAndTheSky) {
    test::GameWindow window;
    ASSERT_TRUE(window.ok());
    DesktopHost& host = window.host();
    const fs::path dir = fs::temp_directory_path() / ("rd_moving_menu_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Past the opening fades and the first pictures' painting; then a second of 60 frames.
    host.screenshotAt(120, dir / "a.png");
    host.screenshotAt(180, dir / "b.png");
    ASSERT_TRUE(host.core().start("Menu"));
    for (int i = 0; i <= 181; ++i) host.step();
    EXPECT_TRUE(host.screenshotErrors().empty());
    Picture a, b;
    ASSERT_TRUE(a.load(dir / "a.png"));
    ASSERT_TRUE(b.load(dir / "b.png"));
    fs::remove_all(dir);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    // The horizon lies a little above the middle: rings drift in the sky over it, and the lower part
    // of the picture is all sea.
    EXPECT_GT(changedShare(a, b, 0, a.height * 44 / 100), 0.001) << "nothing moved in the sky";
    EXPECT_GT(changedShare(a, b, a.height * 6 / 10, a.height), 0.02) << "the sea stood still";
}

} // namespace
} // namespace rd
