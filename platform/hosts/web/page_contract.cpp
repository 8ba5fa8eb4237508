/*
 * Calls the page's hooks from C++, looking each one up on Module at the moment of the call, so a
 * missing hook is skipped.
 */
#include "platform/hosts/web/page_contract.hpp"

#include <string>

#include <emscripten.h>

namespace rd::page {

void started() {
    EM_ASM({ if (Module.ringdiveStarted) Module.ringdiveStarted(); });
}

void failed(std::string_view text) {
    // UTF8ToString reads up to a null, which a string_view need not have; the copy supplies it.
    const std::string line(text);
    EM_ASM({ if (Module.ringdiveFailed) Module.ringdiveFailed(UTF8ToString($0)); }, line.c_str());
}

void drawn(std::string_view scene) {
    const std::string name(scene);
    EM_ASM({ if (Module.ringdiveDrawn) Module.ringdiveDrawn(UTF8ToString($0)); }, name.c_str());
}

void sync() {
    EM_ASM({ if (Module.ringdiveSync) Module.ringdiveSync(); });
}

double safeArea(int side) {
    return EM_ASM_DOUBLE({ return Module.ringdiveSafeArea ? Module.ringdiveSafeArea($0) : 0; }, side);
}

} // namespace rd::page
