/*
 * Stores keys sorted by time and interpolates between the two around the requested time. The
 * builders differ in the tangents they give the keys, and Evaluate turns values and tangents into
 * the result.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cassert>

namespace pb {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Linear and Evaluate divide by the time between neighbouring keys, so times must strictly
  // increase; the assert checks this in debug builds.
  std::sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (std::size_t i = 1; i < _keys.size(); ++i)
    assert(_keys[i].time > _keys[i - 1].time && "two curve keys at the same time");
}

AnimationCurve AnimationCurve::Linear(const std::vector<CurvePoint>& points) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (const CurvePoint& point : points) keys.push_back({point.time, point.value, 0, 0});
  // The constructor sorts, so slopes are computed afterwards, between true neighbours. The first
  // key's inTangent and the last key's outTangent stay 0, and Evaluate does not read them.
  AnimationCurve curve(std::move(keys));
  auto& sorted = curve._keys;
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    const float slope = (sorted[i + 1].value - sorted[i].value) / (sorted[i + 1].time - sorted[i].time);
    sorted[i].outTangent = slope;
    sorted[i + 1].inTangent = slope;
  }
  return curve;
}

AnimationCurve AnimationCurve::EaseInOut(const std::vector<CurvePoint>& points) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (const CurvePoint& point : points) keys.push_back({point.time, point.value, 0, 0});
  return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // These two returns leave a time strictly between the first and last keys, so the search below
  // finds a key that has another before it. A single key is fully handled here.
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // The tangents are slopes per unit of time, hence the factor span below. With flat tangents from
  // 0 to 1, s = 0.25 gives h01 = 0.156, a slow start; slopes from Linear bring the result back to
  // 0.25.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace pb
