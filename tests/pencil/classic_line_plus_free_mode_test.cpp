// Classic line plus free: at every path start the mode switches between following a border path by
// itself and being dragged over a colouring path.
#include "pencil/classic_line_plus_free.h"

#include <gtest/gtest.h>

#include "tests/pencil/pencil_controller_fixture.h"

namespace pb {
namespace {

using testing::Line;
using testing::Square;
using testing::TestPath;

class ClassicLinePlusFreeTest : public testing::PencilControllerFixture {
 protected:
  void SetUp() override {
    StartGame(GameMode::classicLinePlusFree);
    Level({Line({-2, 0}, {2, 0}), Square({-2, -2}, {2, 2}), Line({0, -2}, {0, 2}), Square({-2, -2}, {2, 2})});
  }

  // A border path is followed with the finger held still, and finishes while it is still held.
  void ExpectFollowedByItself(int index) {
    BasePathItem& line = StartPath(index);
    UntilSettled();
    FingerAt({5, 5});
    held = true;
    for (int i = 0; i < 120 && !finished; ++i) Frame();
    EXPECT_TRUE(finished) << "path " << index << " finishes under a held finger";
    EXPECT_GT(line.SegmentTime(), 0.99f);
    held = false;
    Frame();
  }

  // A colouring path stays where it is under a finger held still and follows the finger's move.
  void ExpectDragged(int index) {
    BasePathItem& area = StartPath(index);
    ChooseColor();
    UntilSettled();
    const Vec3 start = PencilAt();
    FingerAt({5, 5});
    held = true;
    Frames(30);
    EXPECT_EQ(PencilAt(), start) << "path " << index << " is not followed by itself";
    EXPECT_EQ(area.SegmentTime(), 0);
    FingerAt({5, 4.5f});
    Frames(30);
    EXPECT_LT(PencilAt().y, start.y - 0.3f) << "path " << index << " follows the finger";
    EXPECT_FALSE(finished);
    held = false;
    Frame();
  }
};

TEST_F(ClassicLinePlusFreeTest, EachPathStartChoosesHowThePencilMoves) {
  ExpectFollowedByItself(0);
  ExpectDragged(1);
  ExpectFollowedByItself(2);
  ExpectDragged(3);
}

}  // namespace
}  // namespace pb
