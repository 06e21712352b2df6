/*
 * Checks the outlines built for SVG's rectangles, ellipses, polylines, polygons and lines. Curved
 * results are flattened to within 0.001 and then measured by bounding box and area, so those
 * checks do not depend on how the curves are cut into segments. Starting points, closedness and
 * segment counts are read from the subpaths directly.
 */
#include "tools/level-import/basic_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/level-import/outline.h"

namespace pb::level_import {
namespace {

// The box is taken from flattened points because a curve's control points may lie outside the
// curve.
Box FlatBounds(const PathGeometry& geometry) {
  Box box;
  for (const Subpath& subpath : geometry) {
    for (const Point p : FlattenSubpath(subpath, 0.001)) box.Add(p);
  }
  return box;
}

// Taking each ring's absolute area makes the drawing direction irrelevant. Nested rings would add
// up, which is fine for shapes with a single outline.
double FlatArea(const PathGeometry& geometry) {
  double area = 0;
  for (const Ring& ring : FillRings(geometry, 0.001)) area += std::abs(SignedArea(ring));
  return area;
}

TEST(BasicShapes, RectIsOneClosedOutlineOfItsBox) {
  const PathGeometry rect = RectGeometry(10, 20, 30, 40, std::nullopt, std::nullopt);
  ASSERT_EQ(rect.size(), 1u);
  EXPECT_TRUE(rect[0].closed);
  EXPECT_EQ(rect[0].start, (Point{10, 20}));
  EXPECT_EQ(rect[0].End(), rect[0].start);
  const Box box = FlatBounds(rect);
  EXPECT_DOUBLE_EQ(box.min.x, 10);
  EXPECT_DOUBLE_EQ(box.max.y, 60);
  EXPECT_NEAR(FlatArea(rect), 1200, 1e-9);
}

struct CornerCase {
  std::optional<double> rx, ry;
  double expectedRx, expectedRy;
};

// In the last case both radii of 50 are cut to half a side, 15 and 20. The expected area is then
// 1200 - (4 - pi) * 300, about 942.5, which is exactly the ellipse's pi * 15 * 20.
TEST(BasicShapes, RoundedRectCornersFollowSvgsRules) {
  const std::vector<CornerCase> cases{
      {4, std::nullopt, 4, 4},  // a missing radius takes the other's value
      {std::nullopt, 3, 3, 3},
      {4, 2, 4, 2},
      {50, 50, 15, 20},  // at most half of each side: a 30 x 40 box becomes an ellipse
  };
  for (const CornerCase& c : cases) {
    const PathGeometry rect = RectGeometry(0, 0, 30, 40, c.rx, c.ry);
    ASSERT_EQ(rect.size(), 1u);
    EXPECT_TRUE(rect[0].closed);
    // Four sides (some of zero length, dropped) and four quarter ellipses: the area loses
    // (4 - pi) rx ry to the corners, up to the cubics' own error of a few parts in ten thousand.
    const double expected = 1200 - (4 - std::numbers::pi) * c.expectedRx * c.expectedRy;
    EXPECT_NEAR(FlatArea(rect), expected, 0.5) << c.expectedRx << " x " << c.expectedRy;
    const Box box = FlatBounds(rect);
    EXPECT_NEAR(box.Width(), 30, 1e-9);
    EXPECT_NEAR(box.Height(), 40, 1e-9);
  }
}

// The centre (5, 6) and radius 4 put the start at x = 9; the area is pi * 4 * 2.
TEST(BasicShapes, EllipseIsClosedAndStartsAtItsRightmostPoint) {
  const PathGeometry ellipse = EllipseGeometry(5, 6, 4, 2);
  ASSERT_EQ(ellipse.size(), 1u);
  EXPECT_TRUE(ellipse[0].closed);
  EXPECT_EQ(ellipse[0].start, (Point{9, 6}));
  EXPECT_NEAR(FlatArea(ellipse), std::numbers::pi * 8, 0.01);
  const Box box = FlatBounds(ellipse);
  EXPECT_NEAR(box.min.x, 1, 1e-3);
  EXPECT_NEAR(box.max.y, 8, 1e-3);
}

// A zero side or radius gives an empty geometry, even when corner radii are set. So does a single
// point, since coordinates are passed as a flat x, y list and {1, 2} is just one.
TEST(BasicShapes, ZeroSizesDrawNothing) {
  EXPECT_TRUE(RectGeometry(0, 0, 0, 10, std::nullopt, std::nullopt).empty());
  EXPECT_TRUE(RectGeometry(0, 0, 10, 0, 2.0, 2.0).empty());
  EXPECT_TRUE(EllipseGeometry(0, 0, 0, 5).empty());
  EXPECT_TRUE(PolyGeometry({1, 2}, true).empty());
}

// Three points make two segments. Closing adds a real third one back to the start, so End()
// returns to (0, 0).
TEST(BasicShapes, PolylineStaysOpenAndPolygonCloses) {
  const std::vector<double> zigzag{0, 0, 10, 0, 10, 10};
  const PathGeometry polyline = PolyGeometry(zigzag, false);
  const PathGeometry polygon = PolyGeometry(zigzag, true);
  ASSERT_EQ(polyline.size(), 1u);
  ASSERT_EQ(polygon.size(), 1u);
  EXPECT_FALSE(polyline[0].closed);
  EXPECT_EQ(polyline[0].segments.size(), 2u);
  EXPECT_TRUE(polygon[0].closed);
  EXPECT_EQ(polygon[0].segments.size(), 3u);
  EXPECT_EQ(polygon[0].End(), (Point{0, 0}));
}

TEST(BasicShapes, LineIsOneOpenSegment) {
  const PathGeometry line = LineGeometry({1, 2}, {3, 4});
  ASSERT_EQ(line.size(), 1u);
  EXPECT_FALSE(line[0].closed);
  ASSERT_EQ(line[0].segments.size(), 1u);
  EXPECT_EQ(line[0].segments[0].end, (Point{3, 4}));
}

}  // namespace
}  // namespace pb::level_import
