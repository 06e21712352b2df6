#pragma once
// A float over time: keys with in and out tangents, evaluated by cubic Hermite interpolation between
// neighbouring keys and held at the first and last key outside them.
//
//   auto pop = AnimationCurve::Linear({{0, 0.8f}, {0.15f, 1.05f}, {0.25f, 1}});
//   float scale = pop.Evaluate(0.1f);
#include <vector>

namespace pb {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

// A time and a value, for building curves from points.
struct CurvePoint {
  float time = 0;
  float value = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time. Two keys at one time are a programming error.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight segments through the points: each key's tangents are the slopes of its two segments.
  static AnimationCurve Linear(const std::vector<CurvePoint>& points);
  // Flat tangents at every point: each segment eases in and out.
  static AnimationCurve EaseInOut(const std::vector<CurvePoint>& points);
  static AnimationCurve Constant(float value) { return AnimationCurve({Keyframe{0, value, 0, 0}}); }

  // 0 for a curve without keys.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return _keys; }
  bool empty() const { return _keys.empty(); }
  // The time of the last key; 0 without keys.
  float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace pb
