#pragma once
// What the window tests' X tools share: the display, with the XTEST extension they click through, and
// finding a window by its title.

#include <cstdio>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xtools {

/// The display, or nullptr after saying why on stderr (none, or one without XTEST).
inline Display* openWithXTest(const char* tool) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "%s: no display\n", tool);
        return nullptr;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "%s: the display has no XTEST\n", tool);
        XCloseDisplay(d);
        return nullptr;
    }
    return d;
}

/// The viewable window under `w` titled `name`, or 0.
inline Window findNamed(Display* d, Window w, const char* name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        const bool match = std::strcmp(title, name) == 0;
        XFree(title);
        XWindowAttributes a;
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findNamed(d, children[i], name);
    if (children) XFree(children);
    return found;
}

} // namespace xtools
