# The browser build (Emscripten + WebGL2): `cmake --preset web`, or tools/build-web.sh, which also makes the
# content on a host build. Included right after project(), before anything looks for a library.
option(PB_WEB "Build the browser version with Emscripten" OFF)

if(PB_WEB AND NOT EMSCRIPTEN)
  message(FATAL_ERROR "PB_WEB needs the Emscripten toolchain: configure with `cmake --preset web` "
                      "(Debian: apt-get install emscripten) or tools/build-web.sh.")
endif()

if(EMSCRIPTEN)
  # The browser runs the game only: the tests, benchmarks and content generators are host programs.
  set(PB_BUILD_TESTS OFF)
  # The content comes from a host build, whose generators have written it there.
  set(PB_WEB_CONTENT_DIR "${PROJECT_SOURCE_DIR}/build/release/app/content"
      CACHE PATH "A host build's app/content folder, packaged for the browser")

  # Header-only libraries from the host: the toolchain re-roots find_* into its sysroot, and the host's
  # /usr/include must never come before Emscripten's own C library, so each gets a folder of its own.
  find_path(PB_HOST_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(pb_web_includes ${CMAKE_BINARY_DIR}/host-includes)
  file(MAKE_DIRECTORY ${pb_web_includes})
  file(CREATE_LINK ${PB_HOST_NLOHMANN_DIR}/nlohmann ${pb_web_includes}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${pb_web_includes})

  # Emscripten's libc++ 13 has only <experimental/coroutine> (platform/coroutine.h picks it) and lacks a
  # few other C++20 pieces the game uses (platform/web/std_library_gaps.h brings them).
  add_compile_options(-Wno-deprecated-experimental-coroutine
                      "SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/std_library_gaps.h")
  # The readers of outside data (level files, the remote sequence text) catch the JSON library's
  # exceptions to log and fall back; Emscripten's default would abort the page on the first throw.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
