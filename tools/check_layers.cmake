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
#   library -> library  a file of a library (each rd_library() of CMakeLists.txt and of
#                       platform/hosts/web/web_app.cmake, by its DIRS and EXCLUDE) includes headers of its
#                       own library and of those its DEPS list, no other: a module builds with what it says
#                       it needs, and nothing reaches a module it does not name
# Every line of the report names the file, the line, the include and the rule.

cmake_minimum_required(VERSION 3.20) # IN_LIST, POP_FRONT

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_layers.cmake")
endif()

set(files)
foreach(top platform game apps bench tests)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.cpp" "${ROOT}/${top}/*.h")
  list(APPEND files ${found})
endforeach()

# The libraries, as the build declares them: each one's folders, the parts of them left to another
# library, and the libraries it names.
set(libraries)
foreach(buildFile CMakeLists.txt platform/hosts/web/web_app.cmake)
  file(STRINGS "${ROOT}/${buildFile}" buildLines)
  set(buildText "")
  foreach(buildLine IN LISTS buildLines)
    string(REGEX REPLACE "#.*$" "" buildLine "${buildLine}")
    string(APPEND buildText " ${buildLine}")
  endforeach()
  string(REGEX MATCHALL "rd_library\\([^)]*\\)" calls "${buildText}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^rd_library\\((.*)\\)$" "\\1" args "${call}")
    string(STRIP "${args}" args)
    string(REGEX REPLACE "[ \t]+" ";" args "${args}")
    list(POP_FRONT args name)
    set(section "")
    set(lib_${name}_DIRS)
    set(lib_${name}_EXCLUDE)
    set(lib_${name}_DEPS)
    foreach(arg IN LISTS args)
      if(arg STREQUAL "DIRS" OR arg STREQUAL "DEPS" OR arg STREQUAL "EXCLUDE")
        set(section "${arg}")
      elseif(section)
        list(APPEND lib_${name}_${section} "${arg}")
      endif()
    endforeach()
    list(APPEND libraries ${name})
  endforeach()
endforeach()

# The library a file of the tree belongs to in `out` (empty: none, as a test or a program's main).
function(library_of path out)
  set(found "")
  foreach(lib IN LISTS libraries)
    foreach(dir IN LISTS lib_${lib}_DIRS)
      if(path MATCHES "^${dir}/")
        set(excluded OFF)
        foreach(pattern IN LISTS lib_${lib}_EXCLUDE)
          if(path MATCHES "^${pattern}")
            set(excluded ON)
          endif()
        endforeach()
        if(NOT excluded)
          set(found ${lib})
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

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
  library_of("${file}" fromLibrary)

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
    if(NOT rule AND fromLibrary)
      library_of("${inc}" toLibrary)
      if(toLibrary AND NOT toLibrary STREQUAL fromLibrary AND NOT toLibrary IN_LIST lib_${fromLibrary}_DEPS)
        set(rule "library -> library: ${fromLibrary} does not name ${toLibrary} among its DEPS")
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
