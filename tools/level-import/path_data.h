#pragma once
// SVG path data ("M10,10 h20 a5,5 0 0 1 5,5 z" ...): every command, absolute and relative, with lines,
// quadratics and arcs turned into cubic segments.
#include <string>
#include <string_view>

#include "tools/level-import/geometry.h"

namespace pb::level_import {

// The geometry, or a one-line fault naming the character where reading stopped (error not empty).
struct PathDataResult {
  PathGeometry geometry;
  std::string error;
};

// Empty data is an empty geometry. Unlike a browser, which draws up to the first fault, any fault
// refuses the whole text: a half-drawn shape would make a wrong level.
PathDataResult ParsePathData(std::string_view text);

}  // namespace pb::level_import
