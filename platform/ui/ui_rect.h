#pragma once
// A rectangle in floating-point units (canvas units or screen pixels); (x, y) is its lower-left corner.
#include <algorithm>

#include "platform/math.h"

namespace pb {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Edges inclusive.
  constexpr bool Contains(Vec2 point) const {
    return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax();
  }
  // The overlap of two rectangles; zero-sized (at the clamped corner) when they do not overlap.
  constexpr Rect Intersect(const Rect& other) const {
    const Vec2 low{std::max(x, other.x), std::max(y, other.y)};
    const Vec2 high{std::max(low.x, std::min(xMax(), other.xMax())),
                    std::max(low.y, std::min(yMax(), other.yMax()))};
    return MinMax(low, high);
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace pb
