#pragma once
// What the X tools that wait on the game's store share besides x_tools.hpp: reading the file that
// tells them the game did what they asked, waiting.

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <X11/Xlib.h>

#include "tests/desktop_tools/x_tools.hpp"

namespace xtool {

using xtools::findNamed;

inline bool fileHas(const char* file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
}

inline void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace xtool
