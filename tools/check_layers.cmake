# The layer check: fails when an include runs the wrong way between the layers.
#
#   cmake -DROOT=<source folder> -P tools/check_layers.cmake
#
# Layers, top to bottom: apps/ (the executables) -> game/ (the game's classes and art) -> platform/ (the
# engine) and its hosts. Refused:
#   engine -> game      nothing under platform/ includes game/ or apps/
#   engine -> host      an engine module (platform/<module>/) includes no host (platform/hosts/)
#   host -> host        one host backend (platform/hosts/<backend>/) includes no other backend; all may
#                       include the shared host core (platform/hosts/core/) and platform/hosts/*.hpp
#   host -> drawing     the drawing hosts' shared part (platform/hosts/drawing/) is included by the
#                       backends that draw (desktop, web), never by the headless host (it draws
#                       nothing) or the host core; it includes the host core and no backend
#   game -> host        game/ includes no host
#   game -> loader      game/ includes no scene-data loader (platform/scene_data/): behaviours register
#                       their fields through platform/core/class_registry.hpp
#   core -> above       platform/core/ includes only platform/core/ and the store (platform/store/), never
#                       physics, scene data or any other module above it
#   private header      platform/<module>/detail/ is included only from platform/<module>/ (and that
#                       module's tests, tests/platform/<module>/)
# Every line of the report names the file, the line, the include and the rule.

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_layers.cmake")
endif()

set(files)
foreach(top platform game apps bench tests)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.h")
  list(APPEND files ${found})
endforeach()

set(problems 0)
set(report "")
foreach(file ${files})
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  if(NOT lines)
    continue()
  endif()
  # Where the including file stands.
  set(fromEngine OFF)
  set(fromHost "")
  set(fromModule "")
  set(fromGame OFF)
  set(fromTestsOf "")
  if(file MATCHES "^platform/hosts/([^/]+)/")
    set(fromEngine ON)
    set(fromHost "${CMAKE_MATCH_1}")
    set(fromModule "hosts")
  elseif(file MATCHES "^platform/([^/]+)/")
    set(fromEngine ON)
    set(fromModule "${CMAKE_MATCH_1}")
  elseif(file MATCHES "^game/")
    set(fromGame ON)
  elseif(file MATCHES "^tests/platform/([^/]+)/")
    set(fromTestsOf "${CMAKE_MATCH_1}")
  endif()

  # One list element per line, so the report can give line numbers; characters that mean something
  # to a CMake list are taken out first (no include path holds them).
  file(READ "${ROOT}/${file}" text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" allLines "${text}")
  set(lineNo 0)
  foreach(raw IN LISTS allLines)
    math(EXPR lineNo "${lineNo} + 1")
    if(NOT raw MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(inc "${CMAKE_MATCH_1}")
    set(rule "")
    if(fromEngine AND inc MATCHES "^(game|apps)/")
      set(rule "engine -> game: the engine knows nothing of the game")
    elseif(fromEngine AND NOT fromHost AND inc MATCHES "^platform/hosts/")
      set(rule "engine -> host: an engine module reaches no host")
    elseif(fromHost STREQUAL "core" AND inc MATCHES "^platform/hosts/([^/]+)/")
      if(NOT CMAKE_MATCH_1 STREQUAL "core")
        set(rule "host -> host: the host core knows no backend")
      endif()
    elseif(fromHost STREQUAL "drawing" AND inc MATCHES "^platform/hosts/([^/]+)/")
      if(NOT CMAKE_MATCH_1 STREQUAL "core" AND NOT CMAKE_MATCH_1 STREQUAL "drawing")
        set(rule "host -> host: the drawing part knows no backend")
      endif()
    elseif(fromHost AND inc MATCHES "^platform/hosts/([^/]+)/")
      set(toHost "${CMAKE_MATCH_1}")
      if(toHost STREQUAL "drawing" AND fromHost STREQUAL "headless")
        set(rule "host -> drawing: the headless host draws nothing")
      elseif(NOT toHost STREQUAL fromHost AND NOT toHost STREQUAL "core" AND NOT toHost STREQUAL "drawing")
        set(rule "host -> host: a host backend shares only the host core and the drawing part")
      endif()
    elseif(fromGame AND inc MATCHES "^platform/hosts/")
      set(rule "game -> host: the game talks only to the engine")
    elseif(fromGame AND inc MATCHES "^platform/scene_data/")
      set(rule "game -> loader: behaviours register through platform/core/class_registry.hpp")
    elseif(fromModule STREQUAL "core" AND inc MATCHES "^platform/" AND NOT inc MATCHES "^platform/(core|store)/")
      set(rule "core -> above: core builds on the store alone")
    endif()
    if(NOT rule AND inc MATCHES "^platform/([^/]+)/detail/")
      set(owner "${CMAKE_MATCH_1}")
      if(NOT fromModule STREQUAL owner AND NOT fromTestsOf STREQUAL owner)
        set(rule "private header: ${owner}'s detail/ is for ${owner} alone")
      endif()
    endif()
    if(rule)
      math(EXPR problems "${problems} + 1")
      string(APPEND report "${file}:${lineNo}: includes \"${inc}\": ${rule}\n")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(problems GREATER 0)
  message("${report}")
  message(FATAL_ERROR "layer check: ${problems} include(s) cross a layer the wrong way (${count} files read)")
endif()
message(STATUS "layer check: ${count} files, every include runs down the layers")
