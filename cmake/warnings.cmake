# Warnings every target of ours gets (link pb_warnings PRIVATE); -Werror is switched on in CI with PB_WERROR.
add_library(pb_warnings INTERFACE)
target_compile_options(pb_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                             -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
# g++ 12 warns wrongly about overlapping copies inside std::string's operator+ once it inlines (optimised builds).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(pb_warnings INTERFACE -Wno-restrict)
endif()
if(PB_WERROR)
  target_compile_options(pb_warnings INTERFACE -Werror)
endif()
