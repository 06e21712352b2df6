# The browser build (Emscripten + WebGL2), chosen by the `web` preset or by configuring through emcmake.
option(PB_WEB "Build the browser version with Emscripten" OFF)

if(PB_WEB OR EMSCRIPTEN)
  message(FATAL_ERROR "The web build is not available yet; configure a native preset instead "
                      "(cmake --preset debug, release, asan or ci).")
endif()
