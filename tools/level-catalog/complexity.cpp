/*
 * Measures a level by counting all its paths and adding up the curve length of its border paths.
 * Each curve is approximated by short straight chords.
 */
#include "tools/level-catalog/complexity.h"

#include <cmath>

namespace pb::level_catalog {
namespace {

double Distance(Vec2 a, Vec2 b) { return std::hypot(double{a.x} - b.x, double{a.y} - b.y); }

// A cubic segment's length, measured along 16 chords.
double SegmentLength(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
  // Chords cut corners, so a bend comes out slightly short; all levels are measured alike, which
  // suits a comparison.
  constexpr int kChords = 16;
  double length = 0;
  Vec2 previous = p0;
  for (int i = 1; i <= kChords; ++i) {
    const float t = static_cast<float>(i) / kChords;
    const float u = 1 - t;
    const Vec2 point{u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                     u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
    length += Distance(previous, point);
    previous = point;
  }
  return length;
}

}  // namespace

LevelComplexity ComplexityOf(const LevelFile& level) {
  LevelComplexity complexity{.paths = static_cast<int>(level.paths.size()), .lineLength = 0};
  for (const PathRecord& path : level.paths) {
    if (!path.isBorder) continue;
    // Neighbouring segments share an end point: 7 points give segments starting at 0 and 3. Fewer
    // than 4 points add nothing.
    for (std::size_t i = 0; i + 3 < path.points.size(); i += 3) {
      complexity.lineLength +=
          SegmentLength(path.points[i], path.points[i + 1], path.points[i + 2], path.points[i + 3]);
    }
  }
  return complexity;
}

}  // namespace pb::level_catalog
