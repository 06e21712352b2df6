#pragma once
// A colour over a normalised time 0..1: keys blended linearly, held at the first and last key outside them.
#include <vector>

#include "platform/math.h"

namespace pb {

struct ColorKey {
  float time = 0;
  pb::Color color;
  friend constexpr bool operator==(ColorKey, ColorKey) = default;
};

class ColorGradient {
 public:
  // White throughout.
  ColorGradient() = default;
  // Keys in any order; they are kept sorted by time.
  explicit ColorGradient(std::vector<ColorKey> keys);
  static ColorGradient Constant(pb::Color color) { return ColorGradient({{0, color}}); }

  // White without keys.
  pb::Color Evaluate(float time) const;
  const std::vector<ColorKey>& keys() const { return _keys; }
  friend bool operator==(const ColorGradient&, const ColorGradient&) = default;

 private:
  std::vector<ColorKey> _keys;
};

}  // namespace pb
