#include "content/free_coloring_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/base_path_item.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/game_object.h"

namespace pb {
namespace {

// Outlines in the item's own space. Their sides stop short of a multiple of the grid spacing, so no
// grid point lies near an edge and the counts below follow from the shapes alone.
const std::vector<Vec2> kSquare{{0, 0}, {1.9f, 0}, {1.9f, 1.9f}, {0, 1.9f}};
const std::vector<Vec2> kLShape{{0, 0}, {3.9f, 0}, {3.9f, 1.9f}, {1.9f, 1.9f}, {1.9f, 3.9f}, {0, 3.9f}};
// A sliver that the grid misses almost entirely: its box's lower-left corner lies outside it.
const std::vector<Vec2> kSliver{{0, 0.3f}, {10, 0.1f}, {10, 0.3f}};

// Where the item stands, so every test also checks that cells and fence are in world space.
constexpr Vec3 kItemPosition{1, 2, 0};

class FreeColoringDataTest : public ::testing::Test {
 protected:
  BasePathItem& AddArea(const std::vector<Vec2>& outline, const std::vector<Vec2>& fence = {}) {
    GameObject& object = engine.activeScene().CreateObject("area");
    object.transform().localPosition = kItemPosition;
    auto& item = object.AddComponent<BasePathItem>();
    item._isBorder = false;
    item.AreaOutline = Polygon(outline);
    item.OverridenPolygonCollider = Polygon(fence);
    item.Init();
    return item;
  }

  // Builds the cells the way the game loop starts a colouring stage.
  FreeColoringData& StartStage(BasePathItem& item) {
    item.SetAreas();
    item.OnStarted();
    return *item.FreeColoringData();
  }

  static Vec3 World(Vec2 local) { return Vec3{local.x, local.y, 0} + kItemPosition; }

  Engine engine;
};

TEST_F(FreeColoringDataTest, OnlyColouringPathsGetAnAreaGridAndInitTwiceMakesOne) {
  BasePathItem& area = AddArea(kSquare);
  FreeColoringData* grid = area.FreeColoringData();
  ASSERT_NE(grid, nullptr);
  area.Init();
  EXPECT_EQ(area.FreeColoringData(), grid);
  EXPECT_EQ(area.gameObject().GetComponents<FreeColoringData>().size(), 1u);

  GameObject& lineObject = engine.activeScene().CreateObject("line");
  auto& line = lineObject.AddComponent<BasePathItem>();
  line._isBorder = true;
  line.Init();
  EXPECT_EQ(line.FreeColoringData(), nullptr);
  line.SetAreas();  // nothing to build, and no crash
  line.CheckTrueAreas({0, 0, 0});
}

struct GridCase {
  std::string name;
  std::vector<Vec2> outline;
  int cells;
};

class GridShapeTest : public FreeColoringDataTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridShapeTest, CellsSitOnTheGridInsideTheOutlineAndAllAreNeededToWin) {
  const GridCase& shape = GetParam();
  FreeColoringData& grid = StartStage(AddArea(shape.outline));
  ASSERT_EQ(static_cast<int>(grid.Areas().size()), shape.cells);
  EXPECT_EQ(grid.WinAreasCount(), shape.cells);
  const Polygon outline(shape.outline);
  for (const AreaItem& cell : grid.Areas()) {
    const Vec3 center = cell.Bounds.Center() - kItemPosition;
    const Vec3 size = cell.Bounds.Size();
    EXPECT_NEAR(size.x, 2, 1e-5f);
    EXPECT_NEAR(size.y, 2, 1e-5f);
    EXPECT_NEAR(size.z, 2, 1e-5f);
    EXPECT_NEAR(std::remainder(center.x, 0.4f), 0, 1e-4f) << center.x;
    EXPECT_NEAR(std::remainder(center.y, 0.4f), 0, 1e-4f) << center.y;
    EXPECT_TRUE(outline.Contains({center.x, center.y})) << center.x << ", " << center.y;
    EXPECT_FALSE(cell.Completed);
  }
  // Column by column: x never decreases, and y rises within a column.
  for (std::size_t i = 1; i < grid.Areas().size(); ++i) {
    const Vec3 previous = grid.Areas()[i - 1].Bounds.Center(), current = grid.Areas()[i].Bounds.Center();
    EXPECT_TRUE(current.x > previous.x || (current.x == previous.x && current.y > previous.y)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GridShapeTest,
                         ::testing::Values(GridCase{"Square", kSquare, 5 * 5},
                                           // 5 full columns of 10, then 5 columns of 5 in the foot.
                                           GridCase{"LShape", kLShape, 5 * 10 + 5 * 5}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(FreeColoringDataTest, OnePointCompletesEveryCellWhoseBoxHoldsItOnce) {
  BasePathItem& item = AddArea(kLShape);
  FreeColoringData& grid = StartStage(item);
  // Cells within one unit of (0.8, 2.0): five columns (0 .. 1.6) by five rows (1.2 .. 2.8).
  item.CheckTrueAreas(World({0.8f, 2.0f}));
  EXPECT_EQ(grid.CompletedAreas(), 25);
  item.CheckTrueAreas(World({0.8f, 2.0f}));
  EXPECT_EQ(grid.CompletedAreas(), 25);
  EXPECT_FALSE(grid.IsAreasCompleted());
  // The same place in the item's own coordinates is far from the cells: world space is what counts.
  item.CheckTrueAreas({-5, -5, 0});
  EXPECT_EQ(grid.CompletedAreas(), 25);
}

TEST_F(FreeColoringDataTest, TheAreaIsWonOnlyWhenEveryCellIsTouched) {
  BasePathItem& item = AddArea(kLShape);
  FreeColoringData& grid = StartStage(item);
  // Every cell but the two at the top of the first column (centres (0, 3.2) and (0, 3.6)): the sweep
  // stays below y 2.1 everywhere and more than one unit right of x 0 above it.
  for (float x = 0; x < 3.9f; x += 0.5f)
    for (float y = 0; y < 2.1f; y += 0.5f) item.CheckTrueAreas(World({x, y}));
  for (float y = 2.5f; y < 3.9f; y += 0.5f) item.CheckTrueAreas(World({1.2f, y}));
  EXPECT_EQ(grid.CompletedAreas(), grid.WinAreasCount() - 2);
  EXPECT_FALSE(grid.IsAreasCompleted());
  item.CheckTrueAreas(World({0, 3.4f}));
  EXPECT_EQ(grid.CompletedAreas(), grid.WinAreasCount());
  EXPECT_TRUE(grid.IsAreasCompleted());
}

TEST_F(FreeColoringDataTest, AnAreaTheGridMissesGetsTwoCornerCellsThatBothMustBeTouched) {
  BasePathItem& item = AddArea(kSliver);
  FreeColoringData& grid = StartStage(item);
  ASSERT_EQ(grid.Areas().size(), 2u);
  EXPECT_EQ(grid.WinAreasCount(), 2);
  const Vec3 corners[] = {World({0, 0.1f}), World({10, 0.3f})};
  for (int i = 0; i < 2; ++i) {
    const Vec3 center = grid.Areas()[static_cast<std::size_t>(i)].Bounds.Center();
    EXPECT_NEAR(center.x, corners[i].x, 1e-5f);
    EXPECT_NEAR(center.y, corners[i].y, 1e-5f);
    EXPECT_NEAR(grid.Areas()[static_cast<std::size_t>(i)].Bounds.Size().x, 4, 1e-5f);
  }
  item.CheckTrueAreas(corners[0]);
  EXPECT_FALSE(grid.IsAreasCompleted());
  item.CheckTrueAreas(corners[1]);
  EXPECT_TRUE(grid.IsAreasCompleted());
}

TEST_F(FreeColoringDataTest, AnAreaWithoutOutlineOrPictureIsLoggedAndStillCompletable) {
  ErrorLogCapture log;
  BasePathItem& item = AddArea({});
  EXPECT_EQ(log.Count("colouring path without an outline or a picture: area"), 1);
  FreeColoringData& grid = StartStage(item);
  EXPECT_EQ(grid.Areas().size(), 2u);
  item.CheckTrueAreas(kItemPosition);
  EXPECT_TRUE(grid.IsAreasCompleted());
  EXPECT_TRUE(grid.PointInBorder({100, 100}));  // no fence to keep the pencil in
}

TEST_F(FreeColoringDataTest, TheFenceKeepsThePencilInsideTheOutline) {
  BasePathItem& item = AddArea(kLShape);
  FreeColoringData& grid = *item.FreeColoringData();
  EXPECT_EQ(grid.BorderPolygon(), nullptr);
  EXPECT_TRUE(grid.PointInBorder({100, 100}));  // before the stage: no fence yet
  StartStage(item);
  ASSERT_NE(grid.BorderPolygon(), nullptr);
  EXPECT_EQ(grid.BorderPolygon(), grid.PolygonForAreas());
  const Vec3 inside = World({1, 3}), outsideNotch = World({3, 2.5f});
  EXPECT_TRUE(grid.PointInBorder({inside.x, inside.y}));
  EXPECT_FALSE(grid.PointInBorder({outsideNotch.x, outsideNotch.y}));
  // From the notch the nearest fence point lies straight below, on the top of the foot.
  const Vec3 closest = grid.GetClosestPoint(outsideNotch + Vec3{0, 0, 5});
  EXPECT_NEAR(closest.x, World({3, 1.9f}).x, 1e-4f);
  EXPECT_NEAR(closest.y, World({3, 1.9f}).y, 1e-4f);
  EXPECT_EQ(closest.z, 0);
  EXPECT_TRUE(grid.PointInBorder({closest.x, closest.y}));
}

TEST_F(FreeColoringDataTest, TheFenceFollowsTheItemWhileTheCellsStayWhereTheyWereBuilt) {
  BasePathItem& item = AddArea(kSquare);
  FreeColoringData& grid = StartStage(item);
  const BoundingBox firstCell = grid.Areas().front().Bounds;
  item.gameObject().transform().localPosition = kItemPosition + Vec3{10, 0, 0};
  item.SetAreas();
  EXPECT_EQ(grid.Areas().front().Bounds, firstCell);
  EXPECT_TRUE(grid.PointInBorder({kItemPosition.x + 10.5f, kItemPosition.y + 0.5f}));
  EXPECT_FALSE(grid.PointInBorder({kItemPosition.x + 0.5f, kItemPosition.y + 0.5f}));
}

TEST_F(FreeColoringDataTest, AnOverridingFenceReplacesTheOutlineForThePencilOnly) {
  const std::vector<Vec2> wideFence{{-1, -1}, {10, -1}, {10, 10}, {-1, 10}};
  BasePathItem& item = AddArea(kSquare, wideFence);
  FreeColoringData& grid = StartStage(item);
  EXPECT_EQ(grid.Areas().size(), 25u);  // the cells follow the area's own outline
  EXPECT_EQ(grid.PolygonForAreas(), nullptr);
  ASSERT_NE(grid.BorderPolygon(), nullptr);
  const Vec3 outsideArea = World({5, 5});
  EXPECT_TRUE(grid.PointInBorder({outsideArea.x, outsideArea.y}));
  EXPECT_FALSE(grid.PointInBorder({World({12, 0}).x, World({12, 0}).y}));
}

TEST_F(FreeColoringDataTest, FinishingDropsTheFenceAndTheNextStartRestoresIt) {
  BasePathItem& item = AddArea(kSquare);
  FreeColoringData& grid = StartStage(item);
  const Vec2 away{kItemPosition.x + 50, kItemPosition.y};
  EXPECT_FALSE(grid.PointInBorder(away));
  item.OnFinished(Color::White());
  EXPECT_TRUE(grid.PointInBorder(away));
  item.OnStarted();
  EXPECT_FALSE(grid.PointInBorder(away));
}

TEST_F(FreeColoringDataTest, ARestartedStageKeepsItsCellsAllUnmarked) {
  BasePathItem& item = AddArea(kLShape);
  FreeColoringData& grid = StartStage(item);
  const std::vector<AreaItem> built = grid.Areas();
  item.CheckTrueAreas(World({0.8f, 2.0f}));
  ASSERT_EQ(grid.CompletedAreas(), 25);

  item.OnFinished(Color::White());
  item.SetToDisabledState();
  EXPECT_EQ(grid.CompletedAreas(), 25);  // zeroed by the next start, not by the reset
  item.SetAreas();
  item.OnStarted();
  EXPECT_EQ(grid.CompletedAreas(), 0);
  ASSERT_EQ(grid.Areas().size(), built.size());
  for (std::size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(grid.Areas()[i].Bounds, built[i].Bounds) << i;
    EXPECT_FALSE(grid.Areas()[i].Completed) << i;
  }
  item.CheckTrueAreas(World({0.8f, 2.0f}));
  EXPECT_EQ(grid.CompletedAreas(), 25);
}

TEST_F(FreeColoringDataTest, AColouringPathCountsAsStartedFromTwoCompletedCells) {
  BasePathItem& item = AddArea(kSliver);
  StartStage(item);
  EXPECT_FALSE(item.IsStarted());
  item.CheckTrueAreas(World({0, 0.1f}));
  EXPECT_EQ(item.FreeColoringData()->CompletedAreas(), 1);
  EXPECT_FALSE(item.IsStarted());
  item.CheckTrueAreas(World({10, 0.3f}));
  EXPECT_TRUE(item.IsStarted());
}

}  // namespace
}  // namespace pb
