// The free pencil on a colouring path: dragged by the finger with the offset it had when the press
// began, kept inside the area's fence, and finished only by the next-step button once every cell of the
// area is coloured.
#include "pencil/free_pencil_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/free_coloring_data.h"
#include "pencil/move_up_down_pencil_transitions_controller.h"
#include "tests/pencil/pencil_controller_fixture.h"

namespace pb {
namespace {

using testing::Line;
using testing::Square;
using testing::TestPath;

constexpr Vec2 kAreaMin{-2, -2}, kAreaMax{2, 2};

class FreePencilTest : public testing::PencilControllerFixture {
 protected:
  void StartFree(Overrides overrides = {}) {
    StartGame(GameMode::free, std::move(overrides));
    Level({Square(kAreaMin, kAreaMax), Square(kAreaMin, kAreaMax)});
    _mostOfAreas = Classic().OnMostOfAreasCompleted.Subscribe([this] { ++mostOfAreasCompleted; });
  }

  // Starts the colouring path and lets the pencil come down onto it after the colour is chosen.
  BasePathItem& StartArea(int index) {
    BasePathItem& path = StartPath(index);
    ChooseColor();
    UntilSettled();
    return path;
  }

  // Presses at the pencil, so that it follows the finger exactly, then leads it through the points.
  void DragThrough(const std::vector<Vec2>& points, int framesEach = 40) {
    FingerAt({PencilAt().x, PencilAt().y});
    held = true;
    Frame();
    for (const Vec2& point : points) {
      FingerAt(point);
      Frames(framesEach);
    }
  }

  // Zigzags over the whole area, close enough for every cell.
  void ColourTheWholeArea() {
    DragThrough({{-2, -1.5f}, {2, -1.5f}, {2, 0}, {-2, 0}, {-2, 1.5f}, {2, 1.5f}});
  }

  static bool InsideTheArea(Vec3 point) {
    constexpr float kSlack = 1e-4f;
    return point.x >= kAreaMin.x - kSlack && point.x <= kAreaMax.x + kSlack &&
           point.y >= kAreaMin.y - kSlack && point.y <= kAreaMax.y + kSlack;
  }

  int mostOfAreasCompleted = 0;

 private:
  Subscription _mostOfAreas;
};

struct DragCase {
  std::string name;
  std::string sensitivity;  // the remote configuration's text
  float factor;             // how far the pencil goes per unit the finger moves
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class DragTest : public FreePencilTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, AFarPressMovesNothingAtFirstThenDragsThePencilWithItsStartOffset) {
  StartFree({{"gameplay_dragSensitive", GetParam().sensitivity}});
  StartArea(0);
  const Vec3 start = PencilAt();
  ASSERT_TRUE(InsideTheArea(start));
  // The finger lands far outside the area, up to the right.
  FingerAt({5, 5});
  held = true;
  Frame();
  EXPECT_EQ(PencilAt(), start) << "the first frame of a press only takes the offset";
  FingerAt({5.5f, 5});
  Frames(60);
  const Vec3 expected = start + Vec3{0.5f * GetParam().factor, 0, 0};
  EXPECT_NEAR(PencilAt().x, expected.x, 1e-2f);
  EXPECT_NEAR(PencilAt().y, expected.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Sensitivities, DragTest,
                         ::testing::Values(DragCase{"One", "1", 1}, DragCase{"OneAndAHalf", "1.5", 1.5f}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(FreePencilTest, ThePencilNeverLeavesTheAreasFence) {
  StartFree();
  StartArea(0);
  FingerAt({PencilAt().x, PencilAt().y});
  held = true;
  Frame();
  float furthestRight = PencilAt().x;
  for (const Vec2 target : {Vec2{9, 0.5f}, Vec2{9, 9}, Vec2{-9, -9}}) {
    FingerAt(target);
    for (int i = 0; i < 60; ++i) {
      Frame();
      ASSERT_TRUE(InsideTheArea(PencilAt())) << PencilAt().x << ", " << PencilAt().y;
      furthestRight = std::max(furthestRight, PencilAt().x);
    }
  }
  EXPECT_GT(furthestRight, kAreaMax.x - 0.05f) << "the pencil went up to the fence";
}

TEST_F(FreePencilTest, ThePencilStaysDownBetweenPressesOfAnArea) {
  StartFree();
  StartArea(0);
  DragThrough({{0, 0}}, 20);
  held = false;
  Frames(30);
  EXPECT_TRUE(rig->moveUpDown.IsHolding);
  EXPECT_FALSE(controller->InTransition()) << "a release does not lift the pencil";
  // The next press answers at once.
  const Vec3 before = PencilAt();
  FingerAt({0, 0});
  held = true;
  Frame();
  FingerAt({1, 0});
  Frame();
  EXPECT_GT(PencilAt().x, before.x);
}

TEST_F(FreePencilTest, AColouredAreaAsksForTheNextStepOncePerPathAndWaitsForIt) {
  StartFree();
  BasePathItem& first = StartArea(0);
  ColourTheWholeArea();
  ASSERT_TRUE(first.FreeColoringData()->IsAreasCompleted());
  EXPECT_EQ(mostOfAreasCompleted, 1);
  // Colouring on, however long, neither asks again nor finishes.
  DragThrough({{-1, -1}, {1, 1}}, 120);
  EXPECT_EQ(mostOfAreasCompleted, 1);
  EXPECT_FALSE(finished);

  Classic().NextStepClicked();
  Frame();
  EXPECT_TRUE(finished);

  StartArea(1);
  ColourTheWholeArea();
  EXPECT_EQ(mostOfAreasCompleted, 2) << "the next path asks again";
  EXPECT_FALSE(finished) << "the earlier press does not count for the next path";
}

TEST_F(FreePencilTest, ABorderPathFinishesOnReleaseAsInTheWrongLineMode) {
  StartGame(GameMode::free);
  Level({Line({-2, 0}, {2, 0}), Square(kAreaMin, kAreaMax)});
  BasePathItem& line = StartPath(0);
  UntilSettled();
  held = true;
  Frames(90);
  EXPECT_GT(line.SegmentTime(), 0.99f);
  EXPECT_FALSE(finished);
  held = false;
  Frame();
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace pb
