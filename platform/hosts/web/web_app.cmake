# The game for the browser: the web host and the program around it, built into ringdive.js +
# ringdive.wasm with the game's data and fonts in ringdive.data. tools/web-build.sh adds the page, the
# manifest, the icons and the service worker around them.
rd_library(rd_web DIRS platform/hosts/web DEPS rd_core rd_ui rd_store rd_host_core rd_gl rd_openal rd_drawing_host rd_stb)

# tools/web-build.sh builds at -O3 (the web engine's frame about 12 % faster under node than at -O2,
# bench/node_engine.py), all but the drawing and the art, which only a browser runs, once a frame or at
# the start: at -O2 they keep the wasm, and so a first visit, some 7 KB smaller (gzipped). What runs
# outside the engine's frame and is no drawing (the ad service, the store's writes, the sound's buffers,
# the page glue, the JSON checks) is built for size: 10 KB less to download. The scene loader stays
# fast: built for size it would save some 25 KB more but load a scene a third slower.
foreach(lib rd_gl rd_art rd_game_art rd_drawing_host)
  if(TARGET ${lib})
    target_compile_options(${lib} PRIVATE -O2)
  endif()
endforeach()
foreach(lib rd_json rd_ads rd_services rd_store rd_openal rd_web)
  if(TARGET ${lib})
    target_compile_options(${lib} PRIVATE -Os)
  endif()
endforeach()

add_executable(ringdive apps/ringdive_web_main.cpp)
set_target_properties(ringdive PROPERTIES SUFFIX ".js")
target_compile_options(ringdive PRIVATE ${RD_WARNINGS})
target_link_libraries(ringdive PRIVATE rd_web rd_run rd_game_art)
set(rd_fonts /usr/share/fonts/truetype/dejavu)
# The two fonts cut to the letters the game's texts use (tools/web_fonts.py, which fails the build when
# a text needs one the font lacks), with Debian's python3 and its fonttools.
find_program(RD_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(rd_web_fonts ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE rd_font_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.json ${CMAKE_SOURCE_DIR}/config/*.json
     ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.hpp ${CMAKE_SOURCE_DIR}/platform/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/*.hpp ${CMAKE_SOURCE_DIR}/apps/*.cpp ${CMAKE_SOURCE_DIR}/apps/*.hpp)
add_custom_command(OUTPUT ${rd_web_fonts}
  COMMAND ${RD_DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_fonts.py ${CMAKE_BINARY_DIR}/fonts
          ${rd_fonts}/DejaVuSans.ttf ${rd_fonts}/DejaVuSans-Bold.ttf --
          ${CMAKE_SOURCE_DIR}/scenes ${CMAKE_SOURCE_DIR}/config ${CMAKE_SOURCE_DIR}/game
          ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/apps
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web_fonts.py ${rd_font_texts}
  COMMENT "Cutting the web fonts to the letters the game's texts use")
add_custom_target(rd_web_fonts DEPENDS ${rd_web_fonts})
target_link_options(ringdive PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,addRunDependency,removeRunDependency
  -lidbfs.js -lopenal
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/data/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/assets.json@/data/assets/assets.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/data/config"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--exclude-file *README.md"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/hosts/web/page/storage.js")
set_property(TARGET ringdive APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/hosts/web/page/storage.js
             ${rd_web_fonts})
add_dependencies(ringdive rd_web_fonts)

# ringdive-sim for node: the same headless runner on the web engine, reading the source tree's data and
# writing its store through node's own file system; its trace is checked against the native one's, byte
# for byte (tests/web). engine_frames for node times the web engine's frame against the native one's
# (bench/node_engine.py, in bench/run.sh).
foreach(app ringdive-sim engine_frames)
  if(app STREQUAL ringdive-sim)
    add_executable(${app} apps/ringdive_sim_main.cpp)
  else()
    add_executable(${app} bench/engine/engine_frames_main.cpp)
  endif()
  set_target_properties(${app} PROPERTIES SUFFIX ".js")
  target_compile_options(${app} PRIVATE ${RD_WARNINGS})
  target_link_libraries(${app} PRIVATE rd_run)
  target_link_options(${app} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endforeach()
