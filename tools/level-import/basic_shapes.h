#pragma once
// SVG's basic shapes as path geometry, following the equivalent paths SVG defines for them.
#include <optional>
#include <vector>

#include "tools/level-import/geometry.h"

namespace pb::level_import {

// A rectangle, with rounded corners when rx or ry is given (a missing one takes the other's value, and
// each is at most half the side). Sizes must not be negative; a zero size gives nothing.
PathGeometry RectGeometry(double x, double y, double width, double height, std::optional<double> rx,
                          std::optional<double> ry);
// An ellipse (a circle when rx == ry), starting at its rightmost point; a zero radius gives nothing.
PathGeometry EllipseGeometry(double cx, double cy, double rx, double ry);
PathGeometry LineGeometry(Point from, Point to);
// A polyline, or a polygon when closed; coordinates alternate x, y (an even count). Fewer than two
// points give nothing.
PathGeometry PolyGeometry(const std::vector<double>& coordinates, bool closed);

}  // namespace pb::level_import
