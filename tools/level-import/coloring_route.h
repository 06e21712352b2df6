#pragma once
// The route the pencil follows when it colours an area by itself: back-and-forth strokes along the
// area's longer side, each kept inside the outline, so that a strip as wide as the stroke spacing
// covers the whole area.
#include "tools/level-import/outline.h"

namespace pb::level_import {

struct ColoringRoute {
  Polyline points;     // at least two distinct points
  double spacing = 0;  // distance between neighbouring strokes
};

// Strokes are about targetSpacing apart, at most maxStrokes of them. Neighbouring strokes that overlap
// join into one zig-zag; where the area splits (around a hole, into two lobes) the route jumps to the
// next run. The outline must enclose some area.
ColoringRoute PlanColoringRoute(const Ring& outline, double targetSpacing, int maxStrokes);

}  // namespace pb::level_import
