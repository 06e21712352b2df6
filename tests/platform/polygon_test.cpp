/*
 * Checks Polygon's point test, closest point, bounds and area on a few small outlines. Each proper
 * outline is tried as listed and reversed, so no answer may depend on winding. Lists with fewer
 * than three points have their own test, which fixes what the same methods answer when there is no
 * area. The parameterised tests print their cases through PrintTo, so a failure shows the label.
 */
#include "platform/polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pb {
namespace {

// Counter-clockwise outlines; every test also runs them reversed.
const std::vector<Vec2> kSquare{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
// Two arms standing on a base, with the notch between them open at the top.
const std::vector<Vec2> kU{{0, 0}, {6, 0}, {6, 5}, {4, 5}, {4, 2}, {2, 2}, {2, 5}, {0, 5}};
const std::vector<Vec2> kTriangle{{0, 0}, {3, 0}, {0, 3}};
// None of the edges is parallel to an axis, and coordinates such as 0.1 have no exact binary
// value, so points computed along an edge get rounded.
const std::vector<Vec2> kSlantedTriangle{{0.1f, 0.2f}, {0.7f, 1.3f}, {-1, 2}};

// A point part way along an edge, as interpolation computes it: rounding leaves it a hair off the edge.
Vec2 Along(Vec2 from, Vec2 to, float share) { return from + (to - from) * share; }

// Works on its own copy, so the shared outlines stay as they are. The edge from the last point
// back to the first still joins the same two corners, only in the other direction.
std::vector<Vec2> Reversed(std::vector<Vec2> points) {
  std::reverse(points.begin(), points.end());
  return points;
}

struct ContainsCase {
  const char* label;
  std::vector<Vec2> outline;
  Vec2 point;
  bool inside;
};

// GoogleTest finds this through the argument's type, so it must stay in the same namespace as the
// struct. Without it the parameter would be printed as raw bytes.
void PrintTo(const ContainsCase& c, std::ostream* out) { *out << c.label; }

class PolygonContainsTest : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(PolygonContainsTest, FollowsTheEvenOddRuleInEitherWinding) {
  const ContainsCase& c = GetParam();
  EXPECT_EQ(Polygon(c.outline).Contains(c.point), c.inside) << "counter-clockwise";
  EXPECT_EQ(Polygon(Reversed(c.outline)).Contains(c.point), c.inside) << "clockwise";
}

// Points on the outline count as inside. The tolerance for that must absorb the rounding of Along
// yet stay below 0.001, the distance of the point just outside the closing edge. Points level with
// a corner or with a horizontal edge, such as (-1, 4) and (5, 0) on the square, catch a crossing
// count that takes a shared corner twice or an edge's line for the edge. A repeated closing point
// adds an edge of length zero, which must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Polygon, PolygonContainsTest,
    ::testing::Values(
        ContainsCase{"square, centre", kSquare, {2, 2}, true},
        ContainsCase{"square, left of it at a corner's height", kSquare, {-1, 4}, false},
        ContainsCase{"square, right of it", kSquare, {5, 2}, false},
        ContainsCase{"square, just inside the closing edge", kSquare, {0.001f, 1}, true},
        ContainsCase{"square, just outside the closing edge", kSquare, {-0.001f, 1}, false},
        ContainsCase{"square, on the bottom edge", kSquare, {2, 0}, true},
        ContainsCase{"square, on the closing edge", kSquare, {0, 3}, true},
        ContainsCase{"square, on a corner", kSquare, {4, 4}, true},
        ContainsCase{"square, on the edge's line past the corner", kSquare, {5, 0}, false},
        ContainsCase{"U, in the base", kU, {3, 1}, true},
        ContainsCase{"U, in the left arm", kU, {1, 4}, true},
        ContainsCase{"U, in the right arm", kU, {5, 4}, true},
        ContainsCase{"U, in the notch", kU, {3, 4}, false},
        ContainsCase{"U, across the open top of the notch", kU, {3, 5}, false},
        ContainsCase{"U, at the height of the notch floor", kU, {1, 2}, true},
        ContainsCase{"U, on the notch floor", kU, {3, 2}, true},
        ContainsCase{"U, on an inner corner", kU, {4, 2}, true},
        ContainsCase{"U, on the top of an arm", kU, {5, 5}, true},
        ContainsCase{"U, above it", kU, {3, 6}, false},
        ContainsCase{"triangle, on the slanted edge", kTriangle, {1.2f, 1.8f}, true},
        ContainsCase{"triangle, just outside the slanted edge", kTriangle, {1.51f, 1.51f}, false},
        ContainsCase{"slanted triangle, on an edge as rounding leaves it", kSlantedTriangle,
                     Along(kSlantedTriangle[0], kSlantedTriangle[1], 0.37f), true},
        ContainsCase{"closing point repeated", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, {1, 1}, true}));

struct ClosestCase {
  const char* label;
  std::vector<Vec2> outline;
  Vec2 point;
  Vec2 expected;
};

void PrintTo(const ClosestCase& c, std::ostream* out) { *out << c.label; }

class PolygonClosestPointTest : public ::testing::TestWithParam<ClosestCase> {};

// A point inside is also moved to the outline and not returned as it is: (3.5, 2) in the square
// gives (4, 2).
TEST_P(PolygonClosestPointTest, IsOnTheOutline) {
  const ClosestCase& c = GetParam();
  for (const Polygon& polygon : {Polygon(c.outline), Polygon(Reversed(c.outline))}) {
    const Vec2 closest = polygon.ClosestPoint(c.point);
    EXPECT_NEAR(closest.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(closest.y, c.expected.y, 1e-5f);
  }
}

// Every query has a single nearest point, so the order of the edges cannot change the answer.
// Above the notch, (3.2, 5.5) is about 0.94 from the corner (4, 5) and 1.3 from (2, 5), so the
// right arm wins.
INSTANTIATE_TEST_SUITE_P(Polygon, PolygonClosestPointTest,
                         ::testing::Values(ClosestCase{"below an edge", kSquare, {2, -1}, {2, 0}},
                                           ClosestCase{"beyond a corner", kSquare, {5, 6}, {4, 4}},
                                           ClosestCase{"beside the closing edge", kSquare, {-1, 3}, {0, 3}},
                                           ClosestCase{"inside, near an edge", kSquare, {3.5f, 2}, {4, 2}},
                                           ClosestCase{"on a corner", kSquare, {0, 4}, {0, 4}},
                                           ClosestCase{"in the notch of the U", kU, {3.6f, 4}, {4, 4}},
                                           ClosestCase{"above the notch of the U", kU, {3.2f, 5.5f}, {4, 5}},
                                           ClosestCase{
                                               "off the slanted edge", kTriangle, {2, 2}, {1.5f, 1.5f}}));

struct ShapeCase {
  const char* label;
  std::vector<Vec2> outline;
  Box2 bounds;
  float area;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.label; }

class PolygonShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PolygonShapeTest, BoundsAndAreaDoNotDependOnWinding) {
  const ShapeCase& c = GetParam();
  for (const Polygon& polygon : {Polygon(c.outline), Polygon(Reversed(c.outline))}) {
    // Bounds are compared exactly, as they are made of the outline's own coordinates.
    EXPECT_EQ(polygon.Bounds(), c.bounds);
    // A sum of cross products changes sign with the winding, so the area has to be its size
    // without the sign.
    EXPECT_FLOAT_EQ(polygon.Area(), c.area);
  }
}

// The U is its 6 × 5 box less the 2 × 3 notch, 30 - 6 = 24. The triangle off the origin has legs
// of 2 and 3, so its area is 3 wherever it lies.
INSTANTIATE_TEST_SUITE_P(
    Polygon, PolygonShapeTest,
    ::testing::Values(
        ShapeCase{"square", kSquare, {{0, 0}, {4, 4}}, 16}, ShapeCase{"U", kU, {{0, 0}, {6, 5}}, 24},
        ShapeCase{"triangle", kTriangle, {{0, 0}, {3, 3}}, 4.5f},
        ShapeCase{"off the origin", {{-3, -2}, {-1, -2}, {-1, 1}}, {{-3, -2}, {-1, 1}}, 3},
        ShapeCase{"closing point repeated", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, {{0, 0}, {4, 4}}, 16}));

struct DegenerateCase {
  const char* label;
  std::vector<Vec2> points;
  Box2 bounds;
  Vec2 closestToOrigin;
};

void PrintTo(const DegenerateCase& c, std::ostream* out) { *out << c.label; }

class DegeneratePolygonTest : public ::testing::TestWithParam<DegenerateCase> {};

// Even the listed points are not contained here, although a proper polygon contains its corners.
// With no points the loop does nothing, and the check of (0, 0) after it is the one that counts.
TEST_P(DegeneratePolygonTest, ContainsNothingAndAnswersSafely) {
  const DegenerateCase& c = GetParam();
  const Polygon polygon(c.points);
  for (const Vec2 point : c.points) EXPECT_FALSE(polygon.Contains(point));
  EXPECT_FALSE(polygon.Contains({0, 0}));
  EXPECT_EQ(polygon.Bounds(), c.bounds);
  EXPECT_EQ(polygon.Area(), 0);
  const Vec2 closest = polygon.ClosestPoint({0, 0});
  EXPECT_NEAR(closest.x, c.closestToOrigin.x, 1e-5f);
  EXPECT_NEAR(closest.y, c.closestToOrigin.y, 1e-5f);
}

// With no points ClosestPoint has nothing to move to and gives back the query. For two points the
// answer (0, 1) lies midway between the ends, so it comes from the segment and not from the nearer
// end.
INSTANTIATE_TEST_SUITE_P(
    Polygon, DegeneratePolygonTest,
    ::testing::Values(DegenerateCase{"no points: the query point itself", {}, {}, {0, 0}},
                      DegenerateCase{"one point", {{2, 3}}, {{2, 3}, {2, 3}}, {2, 3}},
                      DegenerateCase{"two points: the segment between them",
                                     {{-1, 1}, {1, 1}},
                                     {{-1, 1}, {1, 1}},
                                     {0, 1}}));

}  // namespace
}  // namespace pb
