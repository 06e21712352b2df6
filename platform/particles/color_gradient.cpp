/*
 * Blends colour keys by time; Evaluate relies on the constructor's sorting to find the first key
 * at or after the given time.
 */
#include "platform/particles/color_gradient.h"

#include <algorithm>

namespace pb {

ColorGradient::ColorGradient(std::vector<ColorKey> keys) : _keys(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order, which makes a hard colour step
  // possible.
  std::stable_sort(_keys.begin(), _keys.end(), [](ColorKey a, ColorKey b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float time) const {
  if (_keys.empty()) return Color::White();
  if (time <= _keys.front().time) return _keys.front().color;
  for (std::size_t i = 1; i < _keys.size(); ++i) {
    const ColorKey& a = _keys[i - 1];
    const ColorKey& b = _keys[i];
    if (time > b.time) continue;
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with time 0.3 give t = 0.25.
    const float t = span > 0 ? (time - a.time) / span : 1;
    return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
            a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  }
  return _keys.back().color;
}

}  // namespace pb
