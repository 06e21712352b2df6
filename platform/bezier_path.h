#pragma once
// A chain of cubic Bezier segments sampled by distance along it. Distances past either end loop
// around, the path's end instruction in this game.
#include <vector>

#include "platform/math.h"

namespace pb {

class BezierPath {
 public:
  BezierPath() = default;
  // Anchor, control, control, anchor, ...: 3n + 1 points with n >= 1.
  explicit BezierPath(std::vector<Vec2> points);

  bool Empty() const { return _samples.size() < 2; }
  float Length() const { return _cumulative.empty() ? 0 : _cumulative.back(); }
  Vec2 PointAtDistance(float distance) const;
  // Unit direction of travel at the distance.
  Vec2 DirectionAtDistance(float distance) const;
  // The rotation about z that turns the x axis onto the direction of travel at the distance.
  Quaternion RotationAtDistance(float distance) const;
  const std::vector<Vec2>& ControlPoints() const { return _points; }

 private:
  // Index of the sample segment holding the distance, and the fraction along it.
  std::pair<std::size_t, float> Locate(float distance) const;

  std::vector<Vec2> _points;
  std::vector<Vec2> _samples;
  std::vector<float> _cumulative;
};

}  // namespace pb
