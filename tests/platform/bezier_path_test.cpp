/*
 * Checks BezierPath, which answers questions about a chain of cubic curves by distance travelled
 * rather than by curve parameter. The helpers build control points for shapes whose length and
 * direction are known from geometry: lines, a corner and circular arcs. Neighbouring segments
 * share their common anchor, so a chain of n segments has 3n + 1 points. Most checks are
 * parameterized, with one test body run over a table of labelled cases. Distances outside the path
 * wrap around its length in both directions.
 */
#include "platform/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace pb {
namespace {

std::string Show(Vec2 v) {
  std::ostringstream text;
  text << "(" << v.x << ", " << v.y << ")";
  return text.str();
}

::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
  // The tolerance applies to each axis separately. A NaN coordinate fails too, because every
  // comparison with it is false.
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// A straight cubic segment with evenly spaced controls, so its parameter runs at constant speed.
std::vector<Vec2> Line(Vec2 from, Vec2 to) {
  // From (0, 0) to (3, 0) the step is (1, 0), giving controls at x = 1 and x = 2.
  const Vec2 step = (to - from) * (1.0f / 3);
  return {from, from + step, from + step * 2, to};
}

// The usual cubic approximation of a quarter circle around `centre`, counter-clockwise from `startAngle`.
std::vector<Vec2> QuarterCircle(Vec2 centre, float radius, float startAngle) {
  constexpr float kHandle = 0.5522847498f;  // 4/3 (sqrt(2) - 1)
  const Vec2 from{std::cos(startAngle), std::sin(startAngle)};
  // The start direction turned a quarter counter-clockwise. It is both the direction of the end
  // point and the tangent at the start, so the first control leaves along it, while the second
  // lies back from the end along `from`. Radius 1 and angle 0 give (1, 0), (1, 0.552), (0.552, 1),
  // (0, 1).
  const Vec2 to{-from.y, from.x};
  return {centre + from * radius, centre + (from + to * kHandle) * radius,
          centre + (to + from * kHandle) * radius, centre + to * radius};
}

// The chain (0, 0) -> (3, 0) -> (3, 4): 7 long, turning left at distance 3.
std::vector<Vec2> Corner() {
  std::vector<Vec2> points = Line({0, 0}, {3, 0});
  const std::vector<Vec2> up = Line({3, 0}, {3, 4});
  // Skips the first point of the second line, which is the corner already stored as the end of the
  // first: 4 + 3 = 7 points. Repeating it would shift every later control by one.
  points.insert(points.end(), up.begin() + 1, up.end());
  return points;
}

struct DistanceCase {
  const char* label;
  float distance;
  Vec2 expected;
};

// GoogleTest finds this overload through the argument's namespace and shows the label in place of
// the raw bytes of the struct.
void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.label; }

class StraightSegmentTest : public ::testing::TestWithParam<DistanceCase> {
 protected:
  const BezierPath path{Line({0, 0}, {3, 0})};
};

TEST_P(StraightSegmentTest, PointAtDistanceLoopsAroundTheLength) {
  EXPECT_FLOAT_EQ(path.Length(), 3);
  EXPECT_TRUE(Near(path.PointAtDistance(GetParam().distance), GetParam().expected));
}

// The valid range includes 0 but not the length itself, so 3 already means the start again. 7.5 is
// two laps of 3 plus 1.5, and a negative distance counts back from the end: -1 + 3 = 2.
INSTANTIATE_TEST_SUITE_P(BezierPath, StraightSegmentTest,
                         ::testing::Values(DistanceCase{"start", 0, {0, 0}},
                                           DistanceCase{"half way", 1.5f, {1.5f, 0}},
                                           DistanceCase{"just before the end", 2.999f, {2.999f, 0}},
                                           DistanceCase{"the end loops to the start", 3, {0, 0}},
                                           DistanceCase{"one past the end", 4, {1, 0}},
                                           DistanceCase{"two laps and a half", 7.5f, {1.5f, 0}},
                                           DistanceCase{"one before the start", -1, {2, 0}},
                                           DistanceCase{"a whole lap back", -3, {0, 0}}));

class CornerPathTest : public ::testing::TestWithParam<DistanceCase> {
 protected:
  const BezierPath path{Corner()};
};

TEST_P(CornerPathTest, PointAtDistanceFollowsBothSegments) {
  EXPECT_FLOAT_EQ(path.Length(), 7);
  EXPECT_TRUE(Near(path.PointAtDistance(GetParam().distance), GetParam().expected));
}

// The second segment starts at distance 3, so 5 lies 2 up from the corner. The wrap uses the
// length of the whole chain: 8 - 7 = 1 and -0.5 + 7 = 6.5.
INSTANTIATE_TEST_SUITE_P(BezierPath, CornerPathTest,
                         ::testing::Values(DistanceCase{"on the first segment", 1, {1, 0}},
                                           DistanceCase{"at the corner", 3, {3, 0}},
                                           DistanceCase{"on the second segment", 5, {3, 2}},
                                           DistanceCase{"near the end", 6.5f, {3, 3.5f}},
                                           DistanceCase{"past the end", 8, {1, 0}},
                                           DistanceCase{"before the start", -0.5f, {3, 3.5f}}));

TEST(BezierPath, SamplesByDistanceNotByCurveParameter) {
  // Controls on the anchors: the parameter crawls at both ends, but equal distances still make equal steps.
  const BezierPath path({{0, 0}, {0, 0}, {3, 0}, {3, 0}});
  EXPECT_FLOAT_EQ(path.Length(), 3);
  // Here x = 9t² - 6t³, so taking a quarter of the length as t = 0.25 would land at 0.469 instead
  // of 0.75. The middle can't show the difference, since t = 0.5 gives 1.5 either way.
  EXPECT_TRUE(Near(path.PointAtDistance(0.75f), {0.75f, 0}));
  EXPECT_TRUE(Near(path.PointAtDistance(1.5f), {1.5f, 0}));
  EXPECT_TRUE(Near(path.PointAtDistance(2.25f), {2.25f, 0}));
}

struct DirectionCase {
  const char* label;
  std::vector<Vec2> points;
  float distance;
  Vec2 expected;
};

void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.label; }

class DirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionTest, IsTheUnitDirectionOfTravel) {
  const BezierPath path(GetParam().points);
  const Vec2 direction = path.DirectionAtDistance(GetParam().distance);
  // The length is held to a much tighter tolerance than the heading: the result must be normalized
  // even where the direction is approximate.
  EXPECT_NEAR(std::hypot(direction.x, direction.y), 1, 1e-5f);
  // 0.03 on each axis allows an error of about two degrees, room for the curved cases.
  EXPECT_TRUE(Near(direction, GetParam().expected, 0.03f));
}

const float kHalfSqrt2 = std::numbers::sqrt2_v<float> / 2;

// The diagonal runs along (3, 4), which is 5 long, hence (0.6, 0.8). The unit quarter circle is
// pi/2 long, so pi/4 is its middle: the point there lies at 45 degrees from the centre and travel
// is perpendicular to that, at 135 degrees.
INSTANTIATE_TEST_SUITE_P(
    BezierPath, DirectionTest,
    ::testing::Values(DirectionCase{"to the right", Line({0, 0}, {3, 0}), 1, {1, 0}},
                      DirectionCase{"backwards", Line({3, 0}, {0, 0}), 1, {-1, 0}},
                      DirectionCase{"diagonal", Line({0, 0}, {3, 4}), 2, {0.6f, 0.8f}},
                      DirectionCase{"corner, before the turn", Corner(), 2, {1, 0}},
                      DirectionCase{"corner, after the turn", Corner(), 5, {0, 1}},
                      DirectionCase{"quarter circle, start", QuarterCircle({0, 0}, 1, 0), 0, {0, 1}},
                      DirectionCase{"quarter circle, middle",
                                    QuarterCircle({0, 0}, 1, 0),
                                    std::numbers::pi_v<float> / 4,
                                    {-kHalfSqrt2, kHalfSqrt2}}));

struct CurveCase {
  const char* label;
  std::vector<Vec2> points;
  float expectedLength;
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.label; }

std::vector<Vec2> FullCircle(float radius) {
  std::vector<Vec2> points{{radius, 0}};
  // The start point is stored once and each quarter adds its three further points, 13 in all. The
  // last one comes back to the first, up to rounding.
  for (int quarter = 0; quarter < 4; ++quarter) {
    const auto arc =
        QuarterCircle({0, 0}, radius, static_cast<float>(quarter) * std::numbers::pi_v<float> / 2);
    points.insert(points.end(), arc.begin() + 1, arc.end());
  }
  return points;
}

class CurvedLengthTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurvedLengthTest, IsCloseToTheArcLength) {
  const BezierPath path(GetParam().points);
  // The tolerance is relative, 0.1 percent of the length, so that large and small shapes are
  // judged alike. It also has to cover the small difference between the cubic and a true circle.
  EXPECT_NEAR(path.Length(), GetParam().expectedLength, GetParam().expectedLength * 1e-3f);
}

// A quarter of radius r is r * pi / 2 long; the centre and the start angle must make no
// difference. Four quarters of radius 2 give 4 pi.
INSTANTIATE_TEST_SUITE_P(BezierPath, CurvedLengthTest,
                         ::testing::Values(CurveCase{"unit quarter circle", QuarterCircle({0, 0}, 1, 0),
                                                     std::numbers::pi_v<float> / 2},
                                           CurveCase{"larger quarter circle off the origin",
                                                     QuarterCircle({5, -2}, 3, 1),
                                                     3 * std::numbers::pi_v<float> / 2},
                                           CurveCase{"full circle of four quarters", FullCircle(2),
                                                     4 * std::numbers::pi_v<float>}));

TEST(BezierPath, MiddleOfAQuarterCircleIsHalfWayRoundTheArc) {
  const BezierPath path(QuarterCircle({0, 0}, 1, 0));
  // Uses the path's own length instead of pi/4, so a small error in the measured length can't move
  // the middle away from 45 degrees.
  EXPECT_TRUE(Near(path.PointAtDistance(path.Length() / 2), {kHalfSqrt2, kHalfSqrt2}, 1e-3f));
}

TEST(BezierPath, KeepsItsControlPoints) {
  const std::vector<Vec2> points = Corner();
  // Compared exactly: the points come back as given, with the shared corner once.
  EXPECT_EQ(BezierPath(points).ControlPoints(), points);
}

struct RotationCase {
  const char* label;
  std::vector<Vec2> points;
  float distance;
  // Counter-clockwise from the x axis, so downwards is -90.
  float expectedDegrees;
};

void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.label; }

class RotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationTest, TurnsTheXAxisOntoTheDirectionOfTravelAboutZ) {
  const BezierPath path(GetParam().points);
  const Quaternion rotation = path.RotationAtDistance(GetParam().distance);
  const float angle = GetParam().expectedDegrees * std::numbers::pi_v<float> / 180;
  // Where the turned x and y axes should end up. For 90 degrees these are (0, 1) and (-1, 0).
  const Vec3 expectedX{std::cos(angle), std::sin(angle), 0};
  const Vec3 expectedY{-std::sin(angle), std::cos(angle), 0};
  EXPECT_NEAR(Length(Rotate(rotation, {1, 0, 0}) - expectedX), 0, 1e-5f);
  // The y axis turns with it and z stays put: a turn in the plane, not a flip out of it.
  EXPECT_NEAR(Length(Rotate(rotation, {0, 1, 0}) - expectedY), 0, 1e-5f);
  EXPECT_NEAR(Length(Rotate(rotation, {0, 0, 1}) - Vec3{0, 0, 1}), 0, 1e-5f);
  // A rotation quaternion must have unit length, so this is checked apart from the rotated axes.
  EXPECT_NEAR(
      rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w,
      1, 1e-5f);
}

// The half turn is the delicate case: turning x onto -x is possible around any axis perpendicular
// to it, and only the z axis keeps the object in the plane. Distance 8 on the corner path wraps to
// 1, on the first segment, so the angle is 0 again.
INSTANTIATE_TEST_SUITE_P(
    BezierPath, RotationTest,
    ::testing::Values(RotationCase{"to the right: none", Line({0, 0}, {3, 0}), 1, 0},
                      RotationCase{"upwards: a quarter turn", Line({1, 0}, {1, 3}), 1, 90},
                      RotationCase{"backwards: a half turn", Line({3, 0}, {0, 0}), 1, 180},
                      RotationCase{"downwards", Line({0, 3}, {0, 0}), 1, -90},
                      RotationCase{"diagonal", Line({0, 0}, {2, 2}), 1, 45},
                      RotationCase{"corner, after the turn", Corner(), 5, 90},
                      RotationCase{"past the end loops to the start", Corner(), 8, 0}));

TEST(BezierPath, PathsWithoutLengthAnswerSafely) {
  // A path without points still gives usable values: the origin, the direction of the x axis and
  // the default rotation. Callers need no check of their own before asking.
  const BezierPath none;
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.Length(), 0);
  EXPECT_TRUE(Near(none.PointAtDistance(2), {0, 0}));
  EXPECT_TRUE(Near(none.DirectionAtDistance(2), {1, 0}));
  EXPECT_EQ(none.RotationAtDistance(2), Quaternion{});

  // Every point in one place: no division by the zero length.
  const BezierPath dot({{2, 3}, {2, 3}, {2, 3}, {2, 3}});
  EXPECT_EQ(dot.Length(), 0);
  // The point is still the place where the controls lie, not the origin. Only the direction, which
  // can't be derived from it, falls back to the x axis.
  EXPECT_TRUE(Near(dot.PointAtDistance(5), {2, 3}));
  EXPECT_TRUE(Near(dot.DirectionAtDistance(5), {1, 0}));
}

}  // namespace
}  // namespace pb
