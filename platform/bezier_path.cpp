/*
 * Flattens a chain of cubic curves into short straight pieces once, in the constructor, and
 * answers distance queries from that table. _samples and _cumulative grow in step: entry i holds a
 * point and the chord length travelled to reach it. Locate maps a distance to a piece and a
 * fraction, from which position and direction follow; rotation is derived from direction.
 */
#include "platform/bezier_path.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace pb {

namespace {
constexpr int kSamplesPerSegment = 32;

// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec2 Cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

float Norm(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

BezierPath::BezierPath(std::vector<Vec2> points) : _points(std::move(points)) {
  assert(_points.size() >= 4 && (_points.size() - 1) % 3 == 0 && "a Bezier path needs 3n + 1 points");
  if (_points.size() < 4) return;
  _samples.push_back(_points.front());
  _cumulative.push_back(0);
  // Neighbouring segments share an anchor, so s steps by 3 and i starts at 1 to avoid storing that
  // point twice.
  for (std::size_t s = 0; s + 3 < _points.size(); s += 3) {
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      const Vec2 point = Cubic(_points[s], _points[s + 1], _points[s + 2], _points[s + 3],
                               static_cast<float>(i) / kSamplesPerSegment);
      _cumulative.push_back(_cumulative.back() + Norm(point - _samples.back()));
      _samples.push_back(point);
    }
  }
}

std::pair<std::size_t, float> BezierPath::Locate(float distance) const {
  const float length = Length();
  if (length <= 0) return {0, 0};
  float d = std::fmod(distance, length);
  // fmod keeps the sign of its input: on a path of length 10, -1 stays -1 and becomes 9 here.
  if (d < 0) d += length;
  // A distance of exactly the length loops back to the start.
  const auto upper = std::upper_bound(_cumulative.begin(), _cumulative.end(), d);
  const std::size_t index =
      std::min<std::size_t>(static_cast<std::size_t>(upper - _cumulative.begin()), _cumulative.size() - 1);
  // For cumulative lengths 0, 3, 7 and d = 5, the first larger entry is index 2, so the piece is 1
  // and the fraction (5 - 3) / 4 = 0.5.
  const std::size_t segment = index == 0 ? 0 : index - 1;
  const float span = _cumulative[segment + 1] - _cumulative[segment];
  return {segment, span > 0 ? (d - _cumulative[segment]) / span : 0};
}

Vec2 BezierPath::PointAtDistance(float distance) const {
  // Locate's result is used to read _samples[segment + 1], so paths with fewer than two samples
  // must return before it.
  if (Empty()) return _points.empty() ? Vec2{} : _points.front();
  const auto [segment, fraction] = Locate(distance);
  return _samples[segment] + (_samples[segment + 1] - _samples[segment]) * fraction;
}

Vec2 BezierPath::DirectionAtDistance(float distance) const {
  if (Empty()) return {1, 0};
  const auto [segment, fraction] = Locate(distance);
  const Vec2 step = _samples[segment + 1] - _samples[segment];
  const float norm = Norm(step);
  return norm > 0 ? step * (1 / norm) : Vec2{1, 0};
}

Quaternion BezierPath::RotationAtDistance(float distance) const {
  const Vec2 direction = DirectionAtDistance(distance);
  // A quaternion holds the half angle: direction (0, 1) is 90 degrees, giving sine and cosine of
  // 45 degrees.
  const float halfAngle = std::atan2(direction.y, direction.x) / 2;
  return {0, 0, std::sin(halfAngle), std::cos(halfAngle)};
}

}  // namespace pb
