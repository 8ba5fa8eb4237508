/*
 * Walks the modules already loaded, picks the GL driver's by parts of their file names and pins
 * them until the process exits; without AddressSanitizer the function body is empty.
 */
#include "platform/hosts/desktop/sanitizer_driver_hold.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RD_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RD_LEAK_CHECKED 1
#endif

#ifdef RD_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace rd {

void holdGlDriverForLeakReports() {
#ifdef RD_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "mesa") || std::strstr(name, "gallium")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE); // adds a hold; the handle is never closed
            // Zero keeps the walk going; another value would end it at this module.
            return 0;
        },
        nullptr);
#endif
}

} // namespace rd
