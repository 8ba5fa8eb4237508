// x_keys: types keys into the game's window on an X display, as a hand on a keyboard does, for the
// window tests. It waits for the window named "Ringdive", rests the pointer on it (without a click:
// keys go to the window under the pointer on a bare X server, and a click would hide the focus), waits
// for the game to draw, then presses and lets go of each key in turn, a fifth of a second apart. It ends
// as soon as the file given contains the text given (the game saved what the keys did), or after ten
// seconds more.
//
// Usage: x_keys FILE TEXT KEY...   (X key names: Tab, Return, space, Left, ...; exit status 0 when the
// text showed)

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "tests/desktop_tools/x_window.hpp"

using xtool::fileHas;
using xtool::findNamed;
using xtool::pause;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: x_keys FILE TEXT KEY...\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x_keys: no display\n");
        return 2;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "x_keys: the display has no XTEST\n");
        return 2;
    }
    Window game = 0;
    for (int i = 0; i < 600 && !game; ++i, pause(100)) game = findNamed(d, DefaultRootWindow(d), "Ringdive");
    if (!game) {
        std::fprintf(stderr, "x_keys: no window named Ringdive showed\n");
        return 1;
    }
    XWindowAttributes a;
    XGetWindowAttributes(d, game, &a);
    int sx = 0, sy = 0;
    Window child = 0;
    XTranslateCoordinates(d, game, DefaultRootWindow(d), a.width / 2, a.height / 2, &sx, &sy, &child);
    XTestFakeMotionEvent(d, -1, sx, sy, CurrentTime);
    XSync(d, False);
    pause(3000); // the scene loaded and drawn
    for (int i = 3; i < argc; ++i) {
        const KeySym sym = XStringToKeysym(argv[i]);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        if (!code) {
            std::fprintf(stderr, "x_keys: no key '%s'\n", argv[i]);
            return 2;
        }
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XSync(d, False);
        pause(100);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XSync(d, False);
        pause(200);
    }
    for (int i = 0; i < 100 && !fileHas(argv[1], argv[2]); ++i) pause(100);
    return fileHas(argv[1], argv[2]) ? 0 : 1;
}
