#include "platform/polygon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace pb {

namespace {
// Float rounding makes a point computed to lie on an edge miss it by a little; this much of the polygon's
// size still counts as on the outline.
constexpr float kRelativeOnOutlineTolerance = 1e-5f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float SquaredDistance(Vec2 a, Vec2 b) { return Dot(a - b, a - b); }

Vec2 ClosestOnSegment(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 edge = to - from;
  const float squaredLength = Dot(edge, edge);
  if (squaredLength <= 0) return from;
  const float along = std::clamp(Dot(point - from, edge) / squaredLength, 0.0f, 1.0f);
  return from + edge * along;
}

Box2 BoundsOf(const std::vector<Vec2>& points) {
  if (points.empty()) return {};
  Box2 box{points.front(), points.front()};
  for (const Vec2 point : points) {
    box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
    box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
  }
  return box;
}
}  // namespace

Polygon::Polygon(std::vector<Vec2> points) : _points(std::move(points)), _bounds(BoundsOf(_points)) {
  const Vec2 extent = _bounds.max - _bounds.min;
  _onOutlineTolerance = kRelativeOnOutlineTolerance * std::max({1.0f, extent.x, extent.y});
}

bool Polygon::Contains(Vec2 point) const {
  if (_points.size() < 3) return false;
  const float squaredTolerance = _onOutlineTolerance * _onOutlineTolerance;
  bool inside = false;
  for (std::size_t i = 0, previous = _points.size() - 1; i < _points.size(); previous = i++) {
    const Vec2 a = _points[previous];
    const Vec2 b = _points[i];
    if (SquaredDistance(point, ClosestOnSegment(point, a, b)) <= squaredTolerance) return true;
    // Count the edges crossing the ray from the point towards +x. A corner at the ray's height counts as
    // below it, so a ray through a corner crosses the outline there once, or not at all where it only grazes.
    if ((a.y > point.y) != (b.y > point.y)) {
      const float crossingX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (point.x < crossingX) inside = !inside;
    }
  }
  return inside;
}

Vec2 Polygon::ClosestPoint(Vec2 point) const {
  if (_points.empty()) return point;
  Vec2 closest = _points.front();
  float closestSquaredDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0, previous = _points.size() - 1; i < _points.size(); previous = i++) {
    const Vec2 candidate = ClosestOnSegment(point, _points[previous], _points[i]);
    const float squaredDistance = SquaredDistance(point, candidate);
    if (squaredDistance < closestSquaredDistance) {
      closest = candidate;
      closestSquaredDistance = squaredDistance;
    }
  }
  return closest;
}

float Polygon::Area() const {
  if (_points.size() < 3) return 0;
  // The shoelace formula: twice the signed area, positive for counter-clockwise outlines.
  float twiceSigned = 0;
  for (std::size_t i = 0, previous = _points.size() - 1; i < _points.size(); previous = i++) {
    twiceSigned += _points[previous].x * _points[i].y - _points[i].x * _points[previous].y;
  }
  return std::abs(twiceSigned) / 2;
}

}  // namespace pb
