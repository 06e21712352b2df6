/*
 * Turns rectangles, ellipses, lines and point lists into outlines of cubic segments. Each segment
 * starts at the outline's current end, so the order of the calls sets the direction; rectangles
 * and ellipses run clockwise in a picture whose y points down. Rounded corners and ellipses share
 * AppendCorner, which leaves the curve to AppendArc.
 */
#include "tools/level-import/basic_shapes.h"

#include <algorithm>

#include "tools/level-import/elliptical_arc.h"

namespace pb::level_import {
namespace {

// A quarter of an ellipse, turning the way SVG's positive angles go.
void AppendCorner(Subpath& subpath, double rx, double ry, Point to) {
  AppendArc(subpath.End(), {rx, ry, 0, false, true}, to, subpath.segments);
}

// Skips a line of no length, as between two corners whose radius is half the side.
void AppendLine(Subpath& subpath, Point to) {
  if (subpath.End() != to) subpath.segments.push_back(LineCubic(subpath.End(), to));
}

}  // namespace

PathGeometry RectGeometry(double x, double y, double width, double height, std::optional<double> rx,
                          std::optional<double> ry) {
  if (width <= 0 || height <= 0) return {};
  double cornerX = rx.value_or(ry.value_or(0));
  double cornerY = ry.value_or(rx.value_or(0));
  // A radius of 50 on a width of 40 becomes 20, so neighbouring corners meet but do not cross.
  cornerX = std::clamp(cornerX, 0.0, width / 2);
  cornerY = std::clamp(cornerY, 0.0, height / 2);
  const double right = x + width;
  const double bottom = y + height;
  Subpath outline{{x + cornerX, y}, {}, true};
  // One zero radius makes the corners square: the corner step then adds at most a straight line
  // along the side.
  const bool rounded = cornerX > 0 && cornerY > 0;
  auto corner = [&](Point to) {
    if (rounded) {
      AppendCorner(outline, cornerX, cornerY, to);
    } else {
      AppendLine(outline, to);
    }
  };
  AppendLine(outline, {right - cornerX, y});
  corner({right, y + cornerY});
  AppendLine(outline, {right, bottom - cornerY});
  corner({right - cornerX, bottom});
  AppendLine(outline, {x + cornerX, bottom});
  corner({x, bottom - cornerY});
  AppendLine(outline, {x, y + cornerY});
  corner({x + cornerX, y});
  return {outline};
}

PathGeometry EllipseGeometry(double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return {};
  Subpath outline{{cx + rx, cy}, {}, true};
  AppendCorner(outline, rx, ry, {cx, cy + ry});
  AppendCorner(outline, rx, ry, {cx - rx, cy});
  AppendCorner(outline, rx, ry, {cx, cy - ry});
  // The end is computed just as the start was, so the outline closes exactly.
  AppendCorner(outline, rx, ry, {cx + rx, cy});
  return {outline};
}

PathGeometry LineGeometry(Point from, Point to) { return {Subpath{from, {LineCubic(from, to)}, false}}; }

PathGeometry PolyGeometry(const std::vector<double>& coordinates, bool closed) {
  if (coordinates.size() < 4) return {};
  Subpath outline{{coordinates[0], coordinates[1]}, {}, closed};
  for (std::size_t i = 2; i + 1 < coordinates.size(); i += 2) {
    const Point to{coordinates[i], coordinates[i + 1]};
    outline.segments.push_back(LineCubic(outline.End(), to));
  }
  // The points (0,0), (4,0), (4,3) give two lines above and a third back to the start here; a list
  // that ends on its first point needs none.
  if (closed && outline.End() != outline.start)
    outline.segments.push_back(LineCubic(outline.End(), outline.start));
  return {outline};
}

}  // namespace pb::level_import
