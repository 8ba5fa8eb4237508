# The game for the browser: the web host and the program around it, built into ringdive.js +
# ringdive.wasm with the game's data and fonts in ringdive.data. tools/web-build.sh adds the page, the
# manifest, the icons and the service worker around them.
rd_library(rd_web DIRS platform/hosts/web DEPS rd_core rd_drawing_host rd_stb)

add_executable(ringdive apps/ringdive_web_main.cpp)
set_target_properties(ringdive PROPERTIES SUFFIX ".js")
target_compile_options(ringdive PRIVATE ${RD_WARNINGS})
target_link_libraries(ringdive PRIVATE rd_web rd_run rd_game_art)
set(rd_fonts /usr/share/fonts/truetype/dejavu)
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
  "SHELL:--preload-file ${rd_fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${rd_fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--exclude-file *README.md"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/hosts/web/page/storage.js")
set_property(TARGET ringdive APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/hosts/web/page/storage.js)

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
