# Compiler and flags of the sanitizer builds (tools/sanitize.sh). -O1 keeps the builds and runs short;
# line tables are enough for the reports' stack traces.
set(CMAKE_C_COMPILER clang CACHE STRING "")
set(CMAKE_CXX_COMPILER clang++ CACHE STRING "")
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -fno-omit-frame-pointer" CACHE STRING "")
set(RINGDIVE_BENCH OFF CACHE BOOL "")
if(RD_SANITIZE STREQUAL "thread")
  set(CMAKE_CXX_FLAGS "-fsanitize=thread" CACHE STRING "")
  set(CMAKE_EXE_LINKER_FLAGS "-fsanitize=thread" CACHE STRING "")
else()
  # Address and undefined behaviour, plus the coverage hooks of libFuzzer, so one build serves the test
  # suite and the fuzz targets.
  set(CMAKE_CXX_FLAGS "-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" CACHE STRING "")
  set(CMAKE_EXE_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
  set(RINGDIVE_FUZZ ON CACHE BOOL "")
endif()
