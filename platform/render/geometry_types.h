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
  friend constexpr bool operator==(IntRect, IntRect) = default;
};

// An axis-aligned box in world (or local) units.
struct BoundingBox {
  Vec3 min, max;
  constexpr Vec3 Center() const { return (min + max) * 0.5f; }
  constexpr Vec3 Size() const { return max - min; }
  friend constexpr bool operator==(BoundingBox, BoundingBox) = default;
};

}  // namespace pb
