#include "tools/level-import/coloring_route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb::level_import {
namespace {

Ring Rectangle(double x, double y, double width, double height) {
  return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

struct RouteCase {
  std::string name;
  Ring outline;
  int maxRunJumps;  // segments that leave the area to reach the next run
};

class ColoringRouteTest : public ::testing::TestWithParam<RouteCase> {};

// The strip the pencil draws along the route is 1.6 spacings wide: it must reach every point of the area,
// and the pencil must stay inside except when it jumps between runs.
TEST_P(ColoringRouteTest, StaysInsideAndCoversTheArea) {
  const RouteCase& c = GetParam();
  const ColoringRoute route = PlanColoringRoute(c.outline, 2, 60);
  ASSERT_GE(route.points.size(), 2u);
  for (const Point p : route.points)
    EXPECT_TRUE(ContainsEvenOdd(c.outline, p)) << c.name << " " << p.x << "," << p.y;
  int outside = 0;
  for (std::size_t i = 1; i < route.points.size(); ++i) {
    if (!ContainsEvenOdd(c.outline, (route.points[i - 1] + route.points[i]) * 0.5)) ++outside;
  }
  EXPECT_LE(outside, c.maxRunJumps) << c.name;
  const Box box = BoundsOf(c.outline);
  for (double x = box.min.x; x <= box.max.x; x += 0.37) {
    for (double y = box.min.y; y <= box.max.y; y += 0.37) {
      if (!ContainsEvenOdd(c.outline, {x, y})) continue;
      EXPECT_LE(DistanceToPolyline(route.points, {x, y}, false), 0.8 * route.spacing)
          << c.name << " " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColoringRouteTest,
    ::testing::Values(
        RouteCase{"wide_rectangle", Rectangle(0, 0, 30, 10), 0},
        RouteCase{"tall_rectangle", Rectangle(0, 0, 10, 30), 0},
        RouteCase{"diamond", {{10, 0}, {20, 10}, {10, 20}, {0, 10}}, 0},
        // A U: the two arms are separate runs above the base.
        RouteCase{"u_shape", {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 8}, {10, 8}, {10, 20}, {0, 20}}, 2},
        // A frame around a hole (joined into one ring through a cut).
        RouteCase{"frame",
                  {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {6, 6}, {6, 14}, {14, 14}, {14, 6}, {6, 6}},
                  3}),
    [](const ::testing::TestParamInfo<RouteCase>& each) { return each.param.name; });

TEST(ColoringRoute, StrokesRunAlongTheLongerSide) {
  for (const bool tall : {false, true}) {
    const Ring outline = tall ? Rectangle(0, 0, 4, 40) : Rectangle(0, 0, 40, 4);
    const ColoringRoute route = PlanColoringRoute(outline, 1, 60);
    double along = 0, across = 0;
    for (std::size_t i = 1; i < route.points.size(); ++i) {
      const Point step = route.points[i] - route.points[i - 1];
      along += std::abs(tall ? step.y : step.x);
      across += std::abs(tall ? step.x : step.y);
    }
    EXPECT_GT(along, 10 * across) << (tall ? "tall" : "wide");
    EXPECT_NEAR(route.spacing, 1, 1e-9);
  }
}

TEST(ColoringRoute, KeepsToTheStrokeLimitAndWidensTheSpacing) {
  const ColoringRoute route = PlanColoringRoute(Rectangle(0, 0, 100, 50), 1, 10);
  EXPECT_NEAR(route.spacing, 5, 1e-9);
  EXPECT_EQ(route.points.size(), 20u);  // ten strokes of two ends each
}

TEST(ColoringRoute, ASliverStillGetsARoute) {
  const ColoringRoute route = PlanColoringRoute(Rectangle(0, 0, 10, 0.01), 5, 60);
  ASSERT_GE(route.points.size(), 2u);
  EXPECT_GT(PolylineLength(route.points), 0);
}

}  // namespace
}  // namespace pb::level_import
