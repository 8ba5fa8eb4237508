# What the web build uses in place of the desktop's packages. emscripten brings GLES 3 (WebGL2),
# OpenAL and the html5 API itself; the header-only libraries (nlohmann-json, GLM, stb) are the
# system's, searched after emscripten's own headers so its libc stays the one in use. Everything runs
# on the browser's one thread: no -pthread, and the store, ad SDK, art and sound work inline.
add_library(rd_system_headers INTERFACE)
target_compile_options(rd_system_headers INTERFACE "SHELL:-idirafter /usr/include")
add_library(nlohmann_json::nlohmann_json ALIAS rd_system_headers)
add_library(glm::glm ALIAS rd_system_headers)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(rd_stb INTERFACE)
target_compile_options(rd_stb INTERFACE "SHELL:-idirafter /usr/include/stb")
set(GLESV2_LIBRARY "")
set(OPENAL_LIBRARY "-lopenal")
# em++ 3.1.6 has only the experimental coroutine header (see platform/core/coroutine_compat.hpp) and
# warns at every coroutine that it is deprecated.
list(APPEND RD_WARNINGS -Wno-deprecated-experimental-coroutine)
# em++ never runs a catch block by default: a malformed data file must reach the game's own error
# report, not end the page. WebAssembly's own exceptions, not JavaScript ones: with -fexceptions every
# call that may throw goes out through a JavaScript trampoline (about a sixth of the call sites), which
# costs the engine's frame some 15 % and the wasm file as much.
string(APPEND CMAKE_CXX_FLAGS " -fwasm-exceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fwasm-exceptions")
# WebAssembly's 128-bit vectors: the engine's vector and matrix sums (a transform's world placement, the
# physics) go four lanes at a time, as they do natively with SSE, lane for lane the same arithmetic, so
# every trace stays the native one's. Browsers have had them since 2021 (Safari 16.4, 2023).
string(APPEND CMAKE_CXX_FLAGS " -msimd128")
