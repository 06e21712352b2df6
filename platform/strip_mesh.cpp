#include "platform/strip_mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace pb {

namespace {
// No vertex lies farther than this many widths from its point on the path, however sharp the corner.
constexpr float kMiterLimit = 2;
// A last step shorter than this share of the spacing would give the end a jittery direction; the end
// sample replaces the sample before it instead.
constexpr float kShortestLastStep = 0.01f;
// Two step normals summing to less than this point nearly opposite ways: the path turns straight back.
constexpr float kReversalThreshold = 1e-3f;
// A path ending this close to its start is a loop: a gap far below a pixel, as closed outlines leave.
constexpr float kLoopGap = 2e-4f;

float Norm(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 LeftNormal(Vec2 direction) { return {-direction.y, direction.x}; }

std::vector<Vec2> SamplePoints(const BezierPath& path, float spacing) {
  const float length = path.Length();
  const auto steps =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(length / spacing - kShortestLastStep)));
  std::vector<Vec2> points;
  points.reserve(steps + 1);
  for (std::size_t i = 0; i < steps; ++i)
    points.push_back(path.PointAtDistance(static_cast<float>(i) * spacing));
  // Distances loop at the length, so the end comes from the last anchor rather than from sampling.
  points.push_back(path.ControlPoints().back());
  return points;
}

// Unit direction of each step between consecutive samples.
std::vector<Vec2> StepDirections(const std::vector<Vec2>& points) {
  std::vector<Vec2> directions;
  directions.reserve(points.size() - 1);
  Vec2 previous{1, 0};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 step = points[i + 1] - points[i];
    const float norm = Norm(step);
    previous = norm > 0 ? step * (1 / norm) : previous;
    directions.push_back(previous);
  }
  return directions;
}

// From a path point to the left edge of the strip where the step `before` meets the step `after`: along
// the averaged normal, stretched so both edges stay half a width from the path, up to the miter limit.
Vec2 JoinOffset(Vec2 before, Vec2 after, float width) {
  const Vec2 normalSum = LeftNormal(before) + LeftNormal(after);
  const float sumNorm = Norm(normalSum);
  // Turning straight back is the limit of ever tighter turns: the join reaches the miter limit along the
  // path, the right edge running ahead round the tip and the left edge behind it.
  if (sumNorm < kReversalThreshold) return before * (-kMiterLimit * width);
  // |normalSum| = 2 cos(half the turn), so half a width over that cosine is width / |normalSum|.
  const float reach = std::min(width / sumNorm, kMiterLimit * width);
  return normalSum * (reach / sumNorm);
}

bool IsLoop(const std::vector<Vec2>& points) { return Norm(points.back() - points.front()) <= kLoopGap; }
}  // namespace

StripMesh BuildStripMesh(const BezierPath& path, float width, float spacing) {
  assert(width > 0 && "a strip mesh needs a positive width");
  assert(spacing > 0 && "a strip mesh needs a positive spacing");
  const float length = path.Length();
  if (!(width > 0) || !(spacing > 0) || path.Empty() || !(length > 0) || !std::isfinite(length)) return {};

  const std::vector<Vec2> points = SamplePoints(path, spacing);
  const std::vector<Vec2> directions = StepDirections(points);
  const std::size_t last = points.size() - 1;
  // A loop joins its end to its start like any other corner, so the seam does not show.
  const bool closed = IsLoop(points);

  StripMesh mesh;
  mesh.positions.reserve(2 * points.size());
  mesh.uvs.reserve(2 * points.size());
  mesh.fractions.reserve(2 * points.size());
  mesh.indices.reserve(6 * last);
  for (std::size_t i = 0; i <= last; ++i) {
    const Vec2 before = i > 0 ? directions[i - 1] : closed ? directions.back() : directions.front();
    const Vec2 after = i < last ? directions[i] : closed ? directions.front() : directions.back();
    const Vec2 offset = JoinOffset(before, after, width);
    const float fraction = i == last ? 1 : static_cast<float>(i) * spacing / length;
    const Vec2 left = points[i] + offset;
    const Vec2 right = points[i] - offset;
    mesh.positions.insert(mesh.positions.end(), {{left.x, left.y, 0}, {right.x, right.y, 0}});
    mesh.uvs.insert(mesh.uvs.end(), {{fraction, 0}, {fraction, 1}});
    mesh.fractions.insert(mesh.fractions.end(), {fraction, fraction});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(last); ++i) {
    const std::uint32_t left = 2 * i, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
    mesh.indices.insert(mesh.indices.end(), {left, right, nextLeft, right, nextRight, nextLeft});
  }
  return mesh;
}

}  // namespace pb
