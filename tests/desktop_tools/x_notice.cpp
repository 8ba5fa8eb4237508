// x_notice: for the window tests of a notice window. It waits for the window titled TITLE, waits for
// its picture (no longer one colour), writes that picture to SHOT (a binary PPM, window pixels) and
// then closes the notice the way ACTION says: `click X Y` (window pixels: moves there, presses, lets
// go), `key NAME` (an X key name: Return, Escape) or `close` (the window manager's close request).
//
// Usage: x_notice TITLE SHOT ACTION...   (exit status 0 when the window showed and was acted on)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/desktop_tools/x_tools.hpp"

namespace {

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

/// The window's picture once it is drawn (not all one colour), or nullptr after ten seconds.
XImage* drawnPicture(Display* d, Window w, int width, int height) {
    for (int i = 0; i < 100; ++i, pause(100)) {
        XImage* image = XGetImage(d, w, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) continue;
        const unsigned long first = XGetPixel(image, 0, 0);
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2)
                if (XGetPixel(image, x, y) != first) return image;
        XDestroyImage(image);
    }
    return nullptr;
}

bool writePpm(const char* file, XImage* image, int width, int height) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const char rgb[3] = {static_cast<char>((p & image->red_mask) >> 16), static_cast<char>((p & image->green_mask) >> 8),
                                 static_cast<char>(p & image->blue_mask)};
            out.write(rgb, 3);
        }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: x_notice TITLE SHOT ACTION...\n");
        return 2;
    }
    Display* d = xtools::openWithXTest("x_notice");
    if (!d) return 2;
    Window w = 0;
    for (int i = 0; i < 300 && !w; ++i, pause(100)) w = xtools::findNamed(d, DefaultRootWindow(d), argv[1]);
    if (!w) {
        std::fprintf(stderr, "x_notice: no window titled %s showed\n", argv[1]);
        return 1;
    }
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    XImage* image = drawnPicture(d, w, a.width, a.height);
    if (!image) {
        std::fprintf(stderr, "x_notice: the window stayed one colour\n");
        return 1;
    }
    const bool written = writePpm(argv[2], image, a.width, a.height);
    XDestroyImage(image);
    if (!written) {
        std::fprintf(stderr, "x_notice: cannot write %s\n", argv[2]);
        return 1;
    }
    const std::string action = argv[3];
    auto moveTo = [&](int wx, int wy) {
        int sx = 0, sy = 0;
        Window child = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), wx, wy, &sx, &sy, &child);
        XTestFakeMotionEvent(d, -1, sx, sy, CurrentTime);
        XSync(d, False);
        pause(100);
    };
    if (action == "click" && argc == 6) {
        moveTo(std::atoi(argv[4]), std::atoi(argv[5]));
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XSync(d, False);
        pause(100);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    } else if (action == "key" && argc == 5) {
        const KeySym sym = XStringToKeysym(argv[4]);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        if (!code) {
            std::fprintf(stderr, "x_notice: no key %s\n", argv[4]);
            return 2;
        }
        moveTo(a.width / 2, a.height / 4);
        XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XSync(d, False);
        pause(50);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
    } else if (action == "close" && argc == 4) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
    } else {
        std::fprintf(stderr, "x_notice: unknown action %s\n", action.c_str());
        return 2;
    }
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
