#include "tools/level-import/path_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pb::level_import {
namespace {

using ::testing::HasSubstr;

// The cubic's point at t, for checking that curves pass where they should.
Point PointOn(Point from, const Cubic& c, double t) {
  const double u = 1 - t;
  return from * (u * u * u) + c.c1 * (3 * u * u * t) + c.c2 * (3 * u * t * t) + c.end * (t * t * t);
}

void ExpectNear(Point actual, Point expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6) << where;
  EXPECT_NEAR(actual.y, expected.y, 1e-6) << where;
}

// What a subpath must come to: where it starts, where each segment ends, and whether Z closed it.
struct ExpectedSubpath {
  Point start;
  std::vector<Point> ends;
  bool closed = false;
};

struct PathCase {
  std::string name;
  std::string data;
  std::vector<ExpectedSubpath> subpaths;
};

class PathDataTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathDataTest, GivesTheSubpathsAndEndPoints) {
  const PathCase& c = GetParam();
  const PathDataResult result = ParsePathData(c.data);
  ASSERT_EQ(result.error, "") << c.data;
  ASSERT_EQ(result.geometry.size(), c.subpaths.size()) << c.data;
  for (std::size_t i = 0; i < c.subpaths.size(); ++i) {
    const Subpath& got = result.geometry[i];
    const ExpectedSubpath& want = c.subpaths[i];
    ExpectNear(got.start, want.start, c.data + " start of subpath " + std::to_string(i));
    EXPECT_EQ(got.closed, want.closed) << c.data;
    ASSERT_EQ(got.segments.size(), want.ends.size()) << c.data << " subpath " << i;
    for (std::size_t j = 0; j < want.ends.size(); ++j) {
      ExpectNear(got.segments[j].end, want.ends[j], c.data + " segment " + std::to_string(j));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PathDataTest,
    ::testing::Values(
        PathCase{"absolute_lines", "M10 20 L30 40 H50 V60", {{{10, 20}, {{30, 40}, {50, 40}, {50, 60}}}}},
        PathCase{"relative_lines", "m10 20 l20 20 h20 v20", {{{10, 20}, {{30, 40}, {50, 40}, {50, 60}}}}},
        // Pairs after a move are lines; after a relative move, relative lines.
        PathCase{"implicit_lines_after_move", "M0 0 10 0 10 10", {{{0, 0}, {{10, 0}, {10, 10}}}}},
        PathCase{"implicit_relative_lines_after_move", "m5 5 10 0 0 10", {{{5, 5}, {{15, 5}, {15, 15}}}}},
        PathCase{"repeated_curves", "M0 0 c1 1 2 1 3 0 1 -1 2 -1 3 0", {{{0, 0}, {{3, 0}, {6, 0}}}}},
        // Numbers may touch: signs and second decimal points start new numbers; exponents are read.
        PathCase{"compact_numbers", "M.5.5L-1-1l1e1,2E-1", {{{0.5, 0.5}, {{-1, -1}, {9, -0.8}}}}},
        PathCase{
            "close_adds_the_closing_line", "M0 0 H10 V10 Z", {{{0, 0}, {{10, 0}, {10, 10}, {0, 0}}, true}}},
        PathCase{"close_at_the_start_adds_nothing",
                 "M0 0 H10 V10 L0 0 z",
                 {{{0, 0}, {{10, 0}, {10, 10}, {0, 0}}, true}}},
        // After Z the current point is the closed subpath's start; drawing on begins a new subpath there.
        PathCase{"drawing_after_close",
                 "M5 5 h10 v10 z l-5 -5",
                 {{{5, 5}, {{15, 5}, {15, 15}, {5, 5}}, true}, {{5, 5}, {{0, 0}}}}},
        PathCase{"relative_move_after_close",
                 "M5 5 h10 z m1 1 h1",
                 {{{5, 5}, {{15, 5}, {5, 5}}, true}, {{6, 6}, {{7, 6}}}}},
        PathCase{"move_only", "M1 2", {{{1, 2}, {}}}}, PathCase{"empty", "  ", {}}),
    [](const ::testing::TestParamInfo<PathCase>& each) { return each.param.name; });

TEST(PathData, SmoothCubicReflectsThePreviousControlPoint) {
  const PathDataResult result = ParsePathData("M0 0 C0 10 10 10 10 0 S20 -10 20 0");
  ASSERT_EQ(result.error, "");
  const Subpath& subpath = result.geometry.at(0);
  ASSERT_EQ(subpath.segments.size(), 2u);
  ExpectNear(subpath.segments[1].c1, {10, -10}, "reflected control");
  ExpectNear(subpath.segments[1].c2, {20, -10}, "second control");
}

TEST(PathData, SmoothCubicAfterALineStartsAtTheCurrentPoint) {
  const PathDataResult result = ParsePathData("M0 0 L10 0 s10 10 10 0");
  ASSERT_EQ(result.error, "");
  ExpectNear(result.geometry.at(0).segments.at(1).c1, {10, 0}, "no previous curve: the current point");
}

TEST(PathData, QuadraticsBecomeTheEquivalentCubic) {
  // Q and T: the cubic's controls are two thirds of the way to the quadratic control point; T reflects it.
  const PathDataResult result = ParsePathData("M0 0 Q15 30 30 0 t30 0");
  ASSERT_EQ(result.error, "");
  const Subpath& subpath = result.geometry.at(0);
  ASSERT_EQ(subpath.segments.size(), 2u);
  ExpectNear(subpath.segments[0].c1, {10, 20}, "first control");
  ExpectNear(subpath.segments[0].c2, {20, 20}, "second control");
  // The quadratic's midpoint is (15, 15); the cubic must pass there too.
  ExpectNear(PointOn({0, 0}, subpath.segments[0], 0.5), {15, 15}, "midpoint");
  ExpectNear(subpath.segments[1].c1, {40, -20}, "reflected control at two thirds");
  ExpectNear(subpath.segments[1].end, {60, 0}, "end");
}

struct ArcCase {
  std::string name;
  std::string data;
  Point end;
  Point center;        // of the ellipse the arc lies on
  double rx, ry;       // its radii, axes along x and y
  Point throughPoint;  // a point the arc must pass (which side the flags choose)
  std::size_t minSegments;
};

class ArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcTest, LiesOnItsEllipseAndTakesTheSideTheFlagsChoose) {
  const ArcCase& c = GetParam();
  const PathDataResult result = ParsePathData(c.data);
  ASSERT_EQ(result.error, "") << c.data;
  const Subpath& subpath = result.geometry.at(0);
  ASSERT_GE(subpath.segments.size(), c.minSegments);
  ExpectNear(subpath.End(), c.end, c.data + " end");
  Point from = subpath.start;
  double nearestToThrough = 1e9;
  for (const Cubic& segment : subpath.segments) {
    for (double t = 0; t <= 1; t += 0.125) {
      const Point p = PointOn(from, segment, t);
      const double dx = (p.x - c.center.x) / c.rx, dy = (p.y - c.center.y) / c.ry;
      // A quarter turn per cubic keeps it within 0.03 % of the true ellipse.
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1, 3e-4) << c.data << " at t=" << t;
      nearestToThrough = std::min(nearestToThrough, Distance(p, c.throughPoint));
    }
    from = segment.end;
  }
  EXPECT_LT(nearestToThrough, 0.05 * std::max(c.rx, c.ry)) << c.data;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ArcTest,
    ::testing::Values(
        // From (0,0) to (20,0) on a circle of radius 10: the centre is (10,0) whichever flags; sweep picks
        // the half below (y up on screen is y down here) or above.
        ArcCase{"half_circle_sweep", "M0 0 A10 10 0 0 1 20 0", {20, 0}, {10, 0}, 10, 10, {10, -10}, 2},
        ArcCase{"half_circle_counter_sweep", "M0 0 A10 10 0 0 0 20 0", {20, 0}, {10, 0}, 10, 10, {10, 10}, 2},
        // A quarter of a circle of radius 10 from (10,0) to (0,10): small arc or large arc.
        ArcCase{"small_arc", "M10 0 A10 10 0 0 1 0 10", {0, 10}, {0, 0}, 10, 10, {7.0711, 7.0711}, 1},
        ArcCase{"large_arc", "M10 0 A10 10 0 1 0 0 10", {0, 10}, {0, 0}, 10, 10, {-10, 0}, 3},
        // Relative end point, flags written without separators.
        ArcCase{"relative_compact_flags", "M10 0a10 10 0 1010-10", {20, -10}, {20, 0}, 10, 10, {30, 0}, 3},
        // Radii too small to reach are scaled up until the end points lie on a half ellipse.
        ArcCase{"radii_scaled_up", "M0 0 A1 1 0 0 1 20 0", {20, 0}, {10, 0}, 10, 10, {10, -10}, 2},
        ArcCase{"ellipse", "M0 0 A20 10 0 0 1 40 0", {40, 0}, {20, 0}, 20, 10, {20, -10}, 2}),
    [](const ::testing::TestParamInfo<ArcCase>& each) { return each.param.name; });

TEST(PathData, ArcsThatCannotCurveFollowSvg) {
  const PathDataResult zeroRadius = ParsePathData("M0 0 A0 5 0 0 1 10 0");
  ASSERT_EQ(zeroRadius.error, "");
  ASSERT_EQ(zeroRadius.geometry.at(0).segments.size(), 1u);  // a straight line
  ExpectNear(zeroRadius.geometry[0].segments[0].end, {10, 0}, "line end");

  const PathDataResult samePoint = ParsePathData("M3 3 A5 5 0 0 1 3 3");
  ASSERT_EQ(samePoint.error, "");
  EXPECT_TRUE(samePoint.geometry.at(0).segments.empty());  // draws nothing
}

TEST(PathData, RotatedArcKeepsItsEndPoint) {
  const PathDataResult result = ParsePathData("M0 0 a10 5 30 1 1 12 7");
  ASSERT_EQ(result.error, "");
  ExpectNear(result.geometry.at(0).End(), {12, 7}, "end");
}

struct FaultCase {
  std::string data;
  std::string message;
};

TEST(PathData, FaultsRefuseTheWholeTextAndSayWhere) {
  const std::vector<FaultCase> cases{
      {"L10 10", "must start with a move"},
      {"M10", "expected a number at character 4"},
      {"M0 0 L10", "expected a number"},
      {"M0 0 X5 5", "unexpected 'X' at character 6"},
      {"M0 0 L10 10,", "expected a number after ','"},
      {"M0 0 A10 10 0 2 1 5 5", "expected an arc flag"},
      {"M0 0 Z 5 5", "unexpected '5'"},
      {"M0 0 L1e999 0", "expected a number"},
      {"M0 0 Linf 0", "expected a number"},
      {std::string("M0 0\x01"), "unexpected '\\x1'"},
  };
  for (const FaultCase& c : cases) {
    const PathDataResult result = ParsePathData(c.data);
    EXPECT_TRUE(result.geometry.empty()) << c.data;
    EXPECT_THAT(result.error, HasSubstr("path data: ")) << c.data;
    EXPECT_THAT(result.error, HasSubstr(c.message)) << c.data;
  }
}

}  // namespace
}  // namespace pb::level_import
