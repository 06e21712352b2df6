#pragma once
// A closed outline in the plane: the area of a colouring path and the fence of the free pencil.
#include <vector>

#include "platform/math.h"

namespace pb {

// An axis-aligned box given by its corners.
struct Box2 {
  Vec2 min;
  Vec2 max;
  friend constexpr bool operator==(Box2, Box2) = default;
};

class Polygon {
 public:
  Polygon() = default;
  // The outline's corners in order, either winding; the last joins back to the first. Fewer than three
  // points enclose nothing.
  explicit Polygon(std::vector<Vec2> points);

  const std::vector<Vec2>& Points() const { return _points; }
  // Even-odd rule; a point on the outline counts as inside.
  bool Contains(Vec2 point) const;
  // The nearest point of the outline, for points inside as well as outside; the point itself when the
  // polygon has no points.
  Vec2 ClosestPoint(Vec2 point) const;
  // The box around every point; a zero box at the origin when there are none.
  Box2 Bounds() const { return _bounds; }
  // Enclosed area, whatever the winding.
  float Area() const;

 private:
  std::vector<Vec2> _points;
  Box2 _bounds;
  // How near the outline a point must be to count as on it, scaled to the polygon's size.
  float _onOutlineTolerance = 0;
};

}  // namespace pb
