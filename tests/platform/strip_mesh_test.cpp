/*
 * Builds meshes from straight cubics or quarter circles with BuildStripMesh and reads the geometry
 * back out of the vertex and index arrays. Small helpers turn corner lists into control points,
 * recover sample midpoints and half spans from vertex pairs, and take triangle corners from index
 * triples. Where a test calls ExpectConsistentLayout, it does so before reading vertices, because
 * the later indexing relies on two vertices per sample and on indices in range. Parameterised
 * suites cover straight roads, corners and paths without length, while separate tests pin the
 * miter limit and the closed loop.
 */
#include "platform/strip_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace pb {
namespace {

float Norm(Vec2 v) { return std::hypot(v.x, v.y); }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

// A straight cubic segment with evenly spaced controls.
std::vector<Vec2> Line(Vec2 from, Vec2 to) {
  // Controls at thirds make the curve parameter proportional to distance travelled. From (0, 0) to
  // (3, 0) the points are x = 0, 1, 2 and 3.
  const Vec2 step = (to - from) * (1.0f / 3);
  return {from, from + step, from + step * 2, to};
}

// Straight segments through the corners, one cubic each.
std::vector<Vec2> Polyline(const std::vector<Vec2>& corners) {
  // Needs at least one corner, since front() is read unconditionally. The result holds 3 (n - 1) +
  // 1 points, so three corners give seven.
  std::vector<Vec2> points{corners.front()};
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const std::vector<Vec2> segment = Line(corners[i - 1], corners[i]);
    // The segment's first point is skipped because it repeats the end of the previous segment, and
    // neighbouring cubics share that point.
    points.insert(points.end(), segment.begin() + 1, segment.end());
  }
  return points;
}

// Four cubic quarter circles around the origin, counter-clockwise from (radius, 0) and back.
std::vector<Vec2> Circle(float radius) {
  constexpr float kHandle = 0.5522847498f;  // 4/3 (sqrt(2) - 1)
  std::vector<Vec2> points{{radius, 0}};
  for (int quarter = 0; quarter < 4; ++quarter) {
    const float angle = static_cast<float>(quarter) * std::numbers::pi_v<float> / 2;
    const Vec2 from{std::cos(angle), std::sin(angle)};
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1). The last quarter's end comes from
    // cos and sin, so it matches the starting point only to within rounding.
    const Vec2 to{-from.y, from.x};
    // The tangent at each end of the arc runs parallel to the other end's radius, so the handles
    // are offset that way. With radius 2 the first quarter adds about (2, 1.105), (1.105, 2) and
    // (0, 2).
    points.insert(points.end(),
                  {(from + to * kHandle) * radius, (to + from * kHandle) * radius, to * radius});
  }
  return points;
}

// Projects the point onto each edge and keeps the smallest distance. Clamping holds the foot of
// the projection on the edge: for (4, 1) and the edge (0, 0) to (3, 0), 12/9 becomes 1 and the
// distance is taken to (3, 0), about 1.41. Neighbouring corners must differ, because the squared
// edge length is the divisor. Fewer than two corners give infinity.
float DistanceToPolyline(Vec2 point, const std::vector<Vec2>& corners) {
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vec2 edge = corners[i] - corners[i - 1];
    const float along =
        std::clamp(((point.x - corners[i - 1].x) * edge.x + (point.y - corners[i - 1].y) * edge.y) /
                       (edge.x * edge.x + edge.y * edge.y),
                   0.0f, 1.0f);
    best = std::min(best, Norm(point - (corners[i - 1] + edge * along)));
  }
  return best;
}

// Triangle t owns indices 3t to 3t + 2, so k must be 0, 1 or 2.
Vec2 Corner(const StripMesh& mesh, std::size_t triangle, int k) {
  return Flat(mesh.positions[mesh.indices[3 * triangle + static_cast<std::size_t>(k)]]);
}

// Positive for counter-clockwise corners, negative for clockwise ones: (0, 0), (1, 0), (0, 1)
// gives 0.5.
float SignedArea(const StripMesh& mesh, std::size_t triangle) {
  const Vec2 a = Corner(mesh, triangle, 0);
  return Cross(Corner(mesh, triangle, 1) - a, Corner(mesh, triangle, 2) - a) / 2;
}

// A point is inside a triangle when the three edge cross products agree in sign. Both signs are
// accepted, so a triangle turned over at a tight corner still counts as cover.
bool Covers(const StripMesh& mesh, Vec2 point) {
  // Lets points on an edge shared by two triangles count despite rounding. It is compared with
  // cross products, so it is an area and not a distance.
  constexpr float kSlack = 1e-6f;
  for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
    const Vec2 a = Corner(mesh, t, 0), b = Corner(mesh, t, 1), c = Corner(mesh, t, 2);
    const float ab = Cross(b - a, point - a), bc = Cross(c - b, point - b), ca = Cross(a - c, point - c);
    if ((ab >= -kSlack && bc >= -kSlack && ca >= -kSlack) || (ab <= kSlack && bc <= kSlack && ca <= kSlack))
      return true;
  }
  return false;
}

// Each sample's two vertices sit symmetrically about the path: their midpoint is the sample.
Vec2 SamplePoint(const StripMesh& mesh, std::size_t sample) {
  return (Flat(mesh.positions[2 * sample]) + Flat(mesh.positions[2 * sample + 1])) * 0.5f;
}

// Half the width on a straight stretch, and more where a corner pushes the pair outwards.
float HalfSpan(const StripMesh& mesh, std::size_t sample) {
  return Norm(Flat(mesh.positions[2 * sample]) - Flat(mesh.positions[2 * sample + 1])) / 2;
}

// The sizes are asserted first so that the loops below cannot run past a shorter array.
void ExpectConsistentLayout(const StripMesh& mesh) {
  ASSERT_GE(mesh.positions.size(), 4u);
  const std::size_t samples = mesh.positions.size() / 2;
  // Integer division drops a leftover vertex, so an odd count fails here: 5 vertices give 2
  // samples, and 4 is not 5.
  ASSERT_EQ(mesh.positions.size(), 2 * samples);
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
  ASSERT_EQ(mesh.fractions.size(), mesh.positions.size());
  // Neighbouring samples are joined by two triangles, six indices in all: 61 samples need 360.
  ASSERT_EQ(mesh.indices.size(), 6 * (samples - 1));
  for (const std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());

  EXPECT_EQ(mesh.fractions.front(), 0);
  EXPECT_EQ(mesh.fractions.back(), 1);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    // i - i % 2 is the even vertex of the pair, so vertices 6 and 7 are both compared with vertex
    // 6.
    EXPECT_EQ(mesh.fractions[i], mesh.fractions[i - i % 2]) << "both vertices of sample " << i / 2;
    EXPECT_EQ(mesh.uvs[i].x, mesh.fractions[i]) << "vertex " << i;
    EXPECT_EQ(mesh.uvs[i].y, i % 2 == 0 ? 0 : 1) << "vertex " << i;
    EXPECT_EQ(mesh.positions[i].z, 0) << "vertex " << i;
    EXPECT_TRUE(std::isfinite(mesh.positions[i].x) && std::isfinite(mesh.positions[i].y)) << "vertex " << i;
  }
  // Strictly increasing fractions rule out a repeated sample and a step backwards.
  for (std::size_t s = 1; s < samples; ++s)
    EXPECT_LT(mesh.fractions[2 * s - 2], mesh.fractions[2 * s]) << "sample " << s;
}

// The width is the full distance across the road, and expectedSamples counts both the start and
// the end.
struct StraightCase {
  const char* label;
  Vec2 from;
  Vec2 to;
  float width;
  float spacing;
  std::size_t expectedSamples;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// case in place of the raw bytes.
void PrintTo(const StraightCase& c, std::ostream* out) { *out << c.label; }

class StraightStripTest : public ::testing::TestWithParam<StraightCase> {};

TEST_P(StraightStripTest, SamplesEverySpacingAndEndsExactlyAtTheEnd) {
  const StraightCase& c = GetParam();
  const BezierPath path(Line(c.from, c.to));
  const StripMesh mesh = BuildStripMesh(path, c.width, c.spacing);
  ExpectConsistentLayout(mesh);
  ASSERT_EQ(mesh.positions.size(), 2 * c.expectedSamples);

  const float length = path.Length();
  // Stops before the last sample, which sits at the path's end whether or not that is a multiple
  // of the spacing.
  for (std::size_t s = 0; s + 1 < c.expectedSamples; ++s) {
    EXPECT_NEAR(mesh.fractions[2 * s] * length, static_cast<float>(s) * c.spacing, 1e-4f) << "sample " << s;
    EXPECT_NEAR(Norm(SamplePoint(mesh, s) - path.PointAtDistance(static_cast<float>(s) * c.spacing)), 0,
                1e-4f)
        << "sample " << s;
  }
  // In the downwards case the length is 1.02, so sample 21 belongs at 1.02 and not at 21 * 0.05 =
  // 1.05.
  EXPECT_NEAR(Norm(SamplePoint(mesh, c.expectedSamples - 1) - c.to), 0, 1e-5f) << "the end, not the start";
}

TEST_P(StraightStripTest, IsExactlyTheWidthAcrossWithTheFirstSideOnTheLeft) {
  const StraightCase& c = GetParam();
  const StripMesh mesh = BuildStripMesh(BezierPath(Line(c.from, c.to)), c.width, c.spacing);
  ExpectConsistentLayout(mesh);
  // Must be a unit vector, or the cross product below would be scaled by the path's length.
  const Vec2 travel = (c.to - c.from) * (1 / Norm(c.to - c.from));
  for (std::size_t s = 0; s < mesh.positions.size() / 2; ++s) {
    const Vec2 across = Flat(mesh.positions[2 * s]) - Flat(mesh.positions[2 * s + 1]);
    // Length and cross product together fix the direction: they are both equal to the width only
    // when the pair is square to the travel and its first vertex is on the left.
    EXPECT_NEAR(Norm(across), c.width, 1e-4f) << "sample " << s;
    // Left of travel means a positive cross product with the direction.
    EXPECT_NEAR(Cross(travel, across), c.width, 1e-4f) << "sample " << s;
  }
}

TEST_P(StraightStripTest, TrianglesFaceForwardAndTileTheRoadWithoutOverlap) {
  const StraightCase& c = GetParam();
  const BezierPath path(Line(c.from, c.to));
  const StripMesh mesh = BuildStripMesh(path, c.width, c.spacing);
  ExpectConsistentLayout(mesh);
  float total = 0;
  for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
    EXPECT_GT(SignedArea(mesh, t), 0) << "triangle " << t << " is clockwise or flat";
    total += SignedArea(mesh, t);
  }
  // Overlapping triangles would add to the sum and gaps would take from it. For the first case it
  // should be 3 * 0.2 = 0.6.
  EXPECT_NEAR(total, path.Length() * c.width, 1e-3f);
}

// Sample counts follow from length over spacing. A length of 3 at 0.05 is 60 steps and 61 samples.
// The sliver case has 20 steps plus 0.0002, which joins the last step instead of adding a sample,
// giving 21. With spacing 5 on a length of 1 just the two ends remain.
INSTANTIATE_TEST_SUITE_P(
    StripMesh, StraightStripTest,
    ::testing::Values(StraightCase{"three long at the default spacing", {0, 0}, {3, 0}, 0.2f, 0.05f, 61},
                      StraightCase{"diagonal, spacing dividing the length", {1, 1}, {4, 5}, 0.5f, 0.5f, 11},
                      StraightCase{"downwards, a short last step", {2, 1.02f}, {2, 0}, 0.1f, 0.05f, 22},
                      StraightCase{
                          "a sliver left over widens the last step", {0, 0}, {-1.0002f, 0}, 0.1f, 0.05f, 21},
                      StraightCase{"spacing longer than the path", {0, 0}, {1, 0}, 0.3f, 5, 2}));

struct CornerCase {
  const char* label;
  std::vector<Vec2> corners;
  float width;
  float spacing;
};

void PrintTo(const CornerCase& c, std::ostream* out) { *out << c.label; }

// The path must stay declared before the mesh: members are initialised in declaration order, and
// the mesh is built from the path.
class CornerStripTest : public ::testing::TestWithParam<CornerCase> {
 protected:
  const BezierPath path{Polyline(GetParam().corners)};
  const StripMesh mesh = BuildStripMesh(path, GetParam().width, GetParam().spacing);
};

// Midpoints must stay on the centre line while the half span stays between half a width and two
// widths. For width 0.4 that is 0.2 to 0.8, so a corner may stretch the pair but not pinch it.
TEST_P(CornerStripTest, NoVertexLiesBeyondTheMiterLimit) {
  const float width = GetParam().width;
  ExpectConsistentLayout(mesh);
  for (std::size_t s = 0; s < mesh.positions.size() / 2; ++s) {
    EXPECT_LT(DistanceToPolyline(SamplePoint(mesh, s), GetParam().corners), 1e-3f) << "sample " << s;
    EXPECT_LE(HalfSpan(mesh, s), 2 * width + 1e-4f) << "sample " << s;
    EXPECT_GE(HalfSpan(mesh, s), width / 2 - 1e-4f) << "sample " << s;
  }
}

// Lays a grid of probes over the corners' bounding box, widened by half the road, and asks for a
// covering triangle under those that are on the road.
TEST_P(CornerStripTest, CoversTheRoadAroundTheCorner) {
  const float halfWidth = GetParam().width / 2;
  const std::vector<Vec2>& corners = GetParam().corners;
  Vec2 low = corners.front(), high = corners.front();
  for (const Vec2 corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  int probes = 0;
  for (float x = low.x - halfWidth; x <= high.x + halfWidth; x += 0.03f) {
    for (float y = low.y - halfWidth; y <= high.y + halfWidth; y += 0.03f) {
      // The road's ends are cut square, so only probes clear of both ends are asked about.
      const Vec2 probe{x, y};
      // The factor keeps probes off the outermost tenth of the road, where rounding could decide
      // the answer: for width 0.4 they stay within 0.18 of the centre line.
      if (DistanceToPolyline(probe, corners) > 0.9f * halfWidth) continue;
      if (Norm(probe - corners.front()) < halfWidth || Norm(probe - corners.back()) < halfWidth) continue;
      ++probes;
      EXPECT_TRUE(Covers(mesh, probe)) << "(" << x << ", " << y << ") is on the road but not in the mesh";
    }
  }
  // Without this the test would pass when the filters above rejected all the probes.
  EXPECT_GT(probes, 100);
}

// The first corner of the right-angle cases lies at distance 3. That is 60 steps of 0.05, but
// between 42 and 43 steps of 0.07, so the corner falls inside a step. In the last case the
// direction reverses completely, where an unlimited miter would have no finite length.
INSTANTIATE_TEST_SUITE_P(
    StripMesh, CornerStripTest,
    ::testing::Values(CornerCase{"right angle on a sample", {{0, 0}, {3, 0}, {3, 4}}, 0.4f, 0.05f},
                      CornerCase{"right angle between samples", {{0, 0}, {3, 0}, {3, 4}}, 0.4f, 0.07f},
                      CornerCase{"right turn", {{0, 2}, {2, 2}, {2, 0}}, 0.3f, 0.05f},
                      CornerCase{"hairpin", {{0, 0}, {3, 0}, {0, 0.5f}}, 0.4f, 0.05f},
                      CornerCase{"turns straight back", {{0, 0}, {3, 0}, {1, 0}}, 0.4f, 0.05f}));

TEST(StripMesh, HairpinTipIsHeldAtTheMiterLimit) {
  // Without a limit the outer tip of this turn would reach about 2.4 widths out.
  constexpr float kWidth = 0.4f;
  const StripMesh mesh = BuildStripMesh(BezierPath(Polyline({{0, 0}, {3, 0}, {0, 0.5f}})), kWidth);
  float farthest = 0;
  for (std::size_t s = 0; s < mesh.positions.size() / 2; ++s)
    farthest = std::max(farthest, HalfSpan(mesh, s));
  // Checks that the limit is reached, not merely respected: the widest half span is 2 * 0.4 = 0.8.
  EXPECT_NEAR(farthest, 2 * kWidth, 1e-4f);
}

TEST(StripMesh, ClosedLoopMeetsItselfWithoutASeam) {
  constexpr float kRadius = 2, kWidth = 0.3f;
  const BezierPath path(Circle(kRadius));
  const StripMesh mesh = BuildStripMesh(path, kWidth);
  ExpectConsistentLayout(mesh);
  const std::size_t last = mesh.positions.size() / 2 - 1;
  EXPECT_EQ(mesh.fractions.front(), 0);
  EXPECT_EQ(mesh.fractions.back(), 1);
  for (int side = 0; side < 2; ++side) {
    // The join is stored twice, with fraction 0 at the start and 1 at the end, so positions must
    // coincide although the texture coordinates differ.
    EXPECT_NEAR(Norm(Flat(mesh.positions[2 * last + side]) - Flat(mesh.positions[side])), 0, 1e-5f)
        << "side " << side;
  }
  // The left edge of counter-clockwise travel is the inner one.
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    // Even vertices belong at 2 - 0.15 = 1.85 and odd ones at 2.15. The tolerance leaves room for
    // the cubics, which only approximate a circle.
    const float expected = kRadius + (i % 2 == 0 ? -kWidth / 2 : kWidth / 2);
    EXPECT_NEAR(Norm(Flat(mesh.positions[i])), expected, 2e-3f) << "vertex " << i;
  }
}

struct EmptyCase {
  const char* label;
  BezierPath path;
};

void PrintTo(const EmptyCase& c, std::ostream* out) { *out << c.label; }

class EmptyStripTest : public ::testing::TestWithParam<EmptyCase> {};

// A fraction of the way along has no meaning at zero length, so all four arrays must be empty, not
// just the indices.
TEST_P(EmptyStripTest, PathWithoutLengthGivesAnEmptyMesh) {
  const StripMesh mesh = BuildStripMesh(GetParam().path, 0.2f);
  EXPECT_TRUE(mesh.positions.empty());
  EXPECT_TRUE(mesh.uvs.empty());
  EXPECT_TRUE(mesh.fractions.empty());
  EXPECT_TRUE(mesh.indices.empty());
}

// Length can be missing in two ways: no points at all, or a complete cubic whose controls
// coincide.
INSTANTIATE_TEST_SUITE_P(StripMesh, EmptyStripTest,
                         ::testing::Values(EmptyCase{"no path", BezierPath{}},
                                           EmptyCase{"every point in one place",
                                                     BezierPath({{2, 3}, {2, 3}, {2, 3}, {2, 3}})}));

}  // namespace
}  // namespace pb
