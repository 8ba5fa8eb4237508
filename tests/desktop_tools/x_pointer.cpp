// x_pointer: clicks in the game's window on an X display the way a quick hand does, for the window
// tests. It waits for the window named "Ringdive", then, once a second, moves the pointer onto a spot,
// presses, holds for a moment, and lets go with the move to another spot sent at once after the release,
// so that both are waiting when the game next reads its events. It stops as soon as the file given
// contains the text given (the game saved what the click does), or after 30 tries.
//
// Usage: x_pointer FILE TEXT X Y AWAY_X AWAY_Y   (window pixels; exit status 0 when the text showed)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/desktop_tools/x_tools.hpp"

namespace {

using xtools::findNamed;

bool fileHas(const char* file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: x_pointer FILE TEXT X Y AWAY_X AWAY_Y\n");
        return 2;
    }
    Display* d = xtools::openWithXTest("x_pointer");
    if (!d) return 2;
    Window game = 0;
    for (int i = 0; i < 600 && !game; ++i, pause(100)) game = findNamed(d, DefaultRootWindow(d), "Ringdive");
    if (!game) {
        std::fprintf(stderr, "x_pointer: no window named Ringdive showed\n");
        return 1;
    }
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]), awayX = std::atoi(argv[5]), awayY = std::atoi(argv[6]);
    auto toScreen = [&](int wx, int wy) {
        int sx = 0, sy = 0;
        Window child = 0;
        XTranslateCoordinates(d, game, DefaultRootWindow(d), wx, wy, &sx, &sy, &child);
        return std::pair{sx, sy};
    };
    for (int attempt = 0; attempt < 30; ++attempt) {
        pause(1000);
        if (fileHas(argv[1], argv[2])) return 0;
        const auto [sx, sy] = toScreen(x, y);
        const auto [ax, ay] = toScreen(awayX, awayY);
        XTestFakeMotionEvent(d, -1, sx, sy, CurrentTime);
        XSync(d, False);
        pause(100);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XSync(d, False);
        pause(150);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XTestFakeMotionEvent(d, -1, ax, ay, CurrentTime);
        XSync(d, False);
    }
    pause(1000);
    return fileHas(argv[1], argv[2]) ? 0 : 1;
}
