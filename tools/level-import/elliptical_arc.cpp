/*
 * Converts an endpoint arc to cubics by finding the ellipse's centre, then the start angle and
 * signed sweep, then cutting the sweep into equal steps. The centre is found in the ellipse's own
 * axes, where the rotation drops out, and points return to the picture through center, cosPhi and
 * sinPhi. New segments go after those already in out.
 */
#include "tools/level-import/elliptical_arc.h"

#include <cmath>
#include <numbers>

namespace pb::level_import {
namespace {

// The signed angle from u to v, in (-pi, pi].
double AngleBetween(Point u, Point v) { return std::atan2(u.x * v.y - u.y * v.x, Dot(u, v)); }

}  // namespace

void AppendArc(Point from, const ArcParameters& arc, Point to, std::vector<Cubic>& out) {
  if (from == to) return;
  double rx = std::abs(arc.rx);
  double ry = std::abs(arc.ry);
  if (rx == 0 || ry == 0) {
    out.push_back(LineCubic(from, to));
    return;
  }
  const double phi = arc.xAxisRotationDegrees * std::numbers::pi / 180;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);

  // The end points in the ellipse's own axes, relative to their midpoint.
  const Point half = (from - to) * 0.5;
  // The other end point is -p in these axes, so one vector describes both.
  const Point p{cosPhi * half.x + sinPhi * half.y, -sinPhi * half.x + cosPhi * half.y};
  // Above 1 the ellipse cannot span the end points: radii of 5 with ends 20 apart give 4, so both
  // radii double to 10.
  const double reach = (p.x * p.x) / (rx * rx) + (p.y * p.y) / (ry * ry);
  if (reach > 1) {
    rx *= std::sqrt(reach);
    ry *= std::sqrt(reach);
  }

  // The centre, in the ellipse's axes and then in the picture.
  const double numerator = rx * rx * ry * ry - rx * rx * p.y * p.y - ry * ry * p.x * p.x;
  const double denominator = rx * rx * p.y * p.y + ry * ry * p.x * p.x;
  // Two centres can fit the end points, mirrored about their midpoint; the two flags together pick
  // one.
  const double sign = arc.largeArc == arc.sweep ? -1 : 1;
  // For radii that were scaled up the root is 0 but for rounding, and the max keeps a tiny
  // negative value from becoming NaN.
  const double factor = denominator > 0 ? sign * std::sqrt(std::max(0.0, numerator / denominator)) : 0;
  const Point centerAxes{factor * rx * p.y / ry, -factor * ry * p.x / rx};
  const Point mid = (from + to) * 0.5;
  const Point center{cosPhi * centerAxes.x - sinPhi * centerAxes.y + mid.x,
                     sinPhi * centerAxes.x + cosPhi * centerAxes.y + mid.y};

  const Point startUnit{(p.x - centerAxes.x) / rx, (p.y - centerAxes.y) / ry};
  const Point endUnit{(-p.x - centerAxes.x) / rx, (-p.y - centerAxes.y) / ry};
  const double startAngle = AngleBetween({1, 0}, startUnit);
  double sweepAngle = AngleBetween(startUnit, endUnit);
  // AngleBetween gives the shorter way round. Where its direction disagrees with sweep, a full
  // turn corrects it: 90 degrees becomes -270 when sweep is false.
  if (!arc.sweep && sweepAngle > 0) sweepAngle -= 2 * std::numbers::pi;
  if (arc.sweep && sweepAngle < 0) sweepAngle += 2 * std::numbers::pi;

  auto pointAt = [&](double angle) {
    const double x = rx * std::cos(angle);
    const double y = ry * std::sin(angle);
    return Point{center.x + cosPhi * x - sinPhi * y, center.y + sinPhi * x + cosPhi * y};
  };
  auto tangentAt = [&](double angle) {
    const double x = -rx * std::sin(angle);
    const double y = ry * std::cos(angle);
    return Point{cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y};
  };

  // 100 degrees takes two segments of 50. The 1e-9 keeps rounding noise from splitting an exact
  // quarter turn in two.
  const int count =
      std::max(1, static_cast<int>(std::ceil(std::abs(sweepAngle) / (std::numbers::pi / 2) - 1e-9)));
  // A negative step also makes handle negative, so the control points follow the arc backwards
  // without a separate case.
  const double step = sweepAngle / count;
  // A quarter circle's control points lie this far along the tangents, per radian of radius.
  const double handle = 4.0 / 3.0 * std::tan(step / 4);
  Point previous = from;
  for (int i = 0; i < count; ++i) {
    const double a0 = startAngle + step * i;
    const double a1 = a0 + step;
    // The last segment ends on `to` itself, not on a computed point, so the path continues without
    // a rounding gap.
    const Point end = i + 1 == count ? to : pointAt(a1);
    out.push_back({previous + tangentAt(a0) * handle, end - tangentAt(a1) * handle, end});
    previous = end;
  }
}

}  // namespace pb::level_import
