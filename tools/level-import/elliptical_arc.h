#pragma once
// SVG's elliptical arc (endpoint form) as cubic Bezier segments of at most a quarter turn each.
#include <vector>

#include "tools/level-import/geometry.h"

namespace pb::level_import {

struct ArcParameters {
  double rx = 0, ry = 0;
  double xAxisRotationDegrees = 0;
  bool largeArc = false;
  bool sweep = false;
};

// Appends the arc from `from` to `to` to out. As SVG draws it: equal end points draw nothing, a zero
// radius draws a straight line, and radii too small to reach `to` are scaled up until they do.
void AppendArc(Point from, const ArcParameters& arc, Point to, std::vector<Cubic>& out);

}  // namespace pb::level_import
