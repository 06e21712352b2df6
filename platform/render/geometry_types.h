#pragma once
// Sizes, pixel rectangles and boxes used by the renderer.
#include "platform/math.h"

namespace pb {

struct PixelSize {
  int width = 0, height = 0;
  friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// A rectangle in whole pixels; x and y are its lower-left corner.
struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr int xMax() const { return x + width; }
  constexpr int yMax() const { return y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(IntRect, IntRect) = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
constexpr IntRect Union(IntRect a, IntRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x = a.x < b.x ? a.x : b.x, y = a.y < b.y ? a.y : b.y;
  const int xMax = a.xMax() > b.xMax() ? a.xMax() : b.xMax();
  const int yMax = a.yMax() > b.yMax() ? a.yMax() : b.yMax();
  return {x, y, xMax - x, yMax - y};
}

// The pixels in both; empty when they do not overlap.
constexpr IntRect Intersection(IntRect a, IntRect b) {
  const int x = a.x > b.x ? a.x : b.x, y = a.y > b.y ? a.y : b.y;
  const int xMax = a.xMax() < b.xMax() ? a.xMax() : b.xMax();
  const int yMax = a.yMax() < b.yMax() ? a.yMax() : b.yMax();
  if (xMax <= x || yMax <= y) return {};
  return {x, y, xMax - x, yMax - y};
}

// An axis-aligned box in world (or local) units.
struct BoundingBox {
  Vec3 min, max;
  constexpr Vec3 Center() const { return (min + max) * 0.5f; }
  constexpr Vec3 Size() const { return max - min; }
  friend constexpr bool operator==(BoundingBox, BoundingBox) = default;
};

}  // namespace pb
