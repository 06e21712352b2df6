#include "tools/level-import/outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/level-import/basic_shapes.h"
#include "tools/level-import/picture_parts.h"

namespace pb::level_import {
namespace {

Ring Square(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

bool InsideAny(const std::vector<Ring>& rings, Point p) {
  bool inside = false;
  for (const Ring& ring : rings) inside = inside != ContainsEvenOdd(ring, p);
  return inside;
}

TEST(Outline, FlatteningStaysNearTheCurve) {
  const PathGeometry circle = EllipseGeometry(0, 0, 10, 10);
  for (const double tolerance : {0.5, 0.05, 0.005}) {
    const Polyline points = FlattenSubpath(circle[0], tolerance);
    for (std::size_t i = 1; i < points.size(); ++i) {
      // Each chord's middle lies within the tolerance (plus the cubic's own error) of the circle.
      const Point middle = (points[i - 1] + points[i]) * 0.5;
      EXPECT_NEAR(Length(middle), 10, tolerance + 3e-3) << tolerance;
    }
    EXPECT_NEAR(PolylineLength(points), 20 * std::numbers::pi, tolerance * 2 + 0.01) << tolerance;
  }
}

// Joining rings keeps the even-odd inside: holes stay holes and separate pieces stay separate.
TEST(Outline, JoinedRingsKeepTheEvenOddInside) {
  const std::vector<std::vector<Ring>> pictures{
      {Square(0, 0, 10), Square(3, 3, 4)},                                     // a square with a hole
      {Square(0, 0, 4), Square(10, 0, 4)},                                     // two separate squares
      {Square(0, 0, 4), Square(10, 0, 4), Square(1, 1, 2), Square(20, 5, 1)},  // mixed
  };
  for (const std::vector<Ring>& rings : pictures) {
    const Ring joined = JoinRings(rings);
    for (double x = -1.05; x < 22; x += 0.5) {
      for (double y = -1.05; y < 7; y += 0.5) {
        EXPECT_EQ(ContainsEvenOdd(joined, {x, y}), InsideAny(rings, {x, y})) << x << ", " << y;
      }
    }
  }
}

TEST(Outline, FillRingsDropOutlinesThatEncloseNothing) {
  PathGeometry geometry = PolyGeometry({0, 0, 10, 0}, false);           // a line encloses nothing
  const PathGeometry square = PolyGeometry({0, 0, 4, 0, 4, 4}, false);  // open, but a fill closes it
  geometry.insert(geometry.end(), square.begin(), square.end());
  const std::vector<Ring> rings = FillRings(geometry, 0.01);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_DOUBLE_EQ(std::abs(SignedArea(rings[0])), 8);
}

TEST(Outline, SimplifyingKeepsCornersAndDropsPointsOnStraightSides) {
  Ring ring;
  for (int i = 0; i < 10; ++i) ring.push_back({double(i), 0});
  for (int i = 0; i < 10; ++i) ring.push_back({10, double(i)});
  for (int i = 10; i > 0; --i) ring.push_back({double(i), 10});
  for (int i = 10; i > 0; --i) ring.push_back({0, double(i)});
  const Ring simple = SimplifyRing(ring, 0.01);
  EXPECT_EQ(simple.size(), 4u);
  EXPECT_DOUBLE_EQ(std::abs(SignedArea(simple)), 100);
}

TEST(Outline, HorizontalIntervalsFollowTheEvenOddRule) {
  const Ring joined = JoinRings({Square(0, 0, 10), Square(3, 3, 4)});
  const auto intervals = HorizontalIntervals(joined, 5);
  ASSERT_EQ(intervals.size(), 2u);
  EXPECT_NEAR(intervals[0].first, 0, 1e-9);
  EXPECT_NEAR(intervals[0].second, 3, 1e-9);
  EXPECT_NEAR(intervals[1].first, 7, 1e-9);
  EXPECT_NEAR(intervals[1].second, 10, 1e-9);
  EXPECT_TRUE(HorizontalIntervals(joined, 11).empty());
}

TEST(Outline, DistanceToPolylineMeasuresToTheNearestSegment) {
  const Polyline open{{0, 0}, {10, 0}, {10, 10}};
  EXPECT_DOUBLE_EQ(DistanceToPolyline(open, {5, 3}, false), 3);
  EXPECT_DOUBLE_EQ(DistanceToPolyline(open, {0, 10}, false), 10);
  // Closed, the segment from the last point back to the first passes nearer.
  EXPECT_DOUBLE_EQ(DistanceToPolyline(open, {0, 10}, true), std::sqrt(50.0));
  EXPECT_DOUBLE_EQ(DistanceToPolyline(open, {-3, 4}, false), 5);
}

// The game lays its colouring grid from the sprite box's corner, 0.4 units apart, keeping points inside.
TEST(Outline, GridCellsAreCountedAsTheGameLaysThem) {
  const Ring square = Square(0, 0, 1);
  EXPECT_EQ(CountGridCells(square, {{0, 0}, {1, 1}}, 0.4, 100), 9);  // x and y at 0, 0.4, 0.8
  EXPECT_EQ(CountGridCells(square, {{0, 0}, {1, 1}}, 0.4, 2), 2);    // counting stops once enough
  // A box larger than the shape starts the grid outside it: a thin stripe catches no grid point.
  const Ring stripe = {{0, 0.1}, {2, 0.1}, {2, 0.3}, {0, 0.3}};
  EXPECT_EQ(CountGridCells(stripe, {{-0.05, 0.05}, {2.05, 0.35}}, 0.4, 100), 0);
}

}  // namespace
}  // namespace pb::level_import
