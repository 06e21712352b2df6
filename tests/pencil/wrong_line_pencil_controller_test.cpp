// The wrong-line pencil: a border path finishes when the finger is lifted near its end; holding on past
// the end draws a wrong line, which is forgiven when short and left on the picture when long.
#include "pencil/wrong_line_pencil_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/wrong_line_controller.h"
#include "tests/pencil/pencil_controller_fixture.h"

namespace pb {
namespace {

using testing::Line;
using testing::Square;
using testing::TestPath;

// Tests work through state that the base fixture keeps: they set held, step frames, then read
// finished, praiseShown and the recorded sounds. The finger is modelled by held alone, so a
// release takes effect on the next Frame().
class WrongLinePencilTest : public testing::PencilControllerFixture {
 protected:
  void SetUp() override {
    StartGame(GameMode::wrongLine);
    // Requests are counted rather than flagged, so a test can tell one request from a repeated
    // one.
    _tutorialAsked = Tutorial().ShowUndoTutorial.Subscribe([this] { ++tutorialAsked; });
  }

  // Starts the path and holds until the pencil has drawn it to its end.
  BasePathItem& DrawToTheEnd(int index) {
    BasePathItem& path = StartPath(index);
    UntilSettled();
    held = true;
    // The cap of 600 frames keeps a stalled path from hanging the test; the check after the loop
    // then reports it. The 0.99 target lies above the 0.98 lift threshold, so a release from here
    // finishes the path. held is still true on return, and the caller decides how long to go on.
    for (int i = 0; i < 600 && path.SegmentTime() <= 0.99f; ++i) Frame();
    EXPECT_GT(path.SegmentTime(), 0.99f);
    return path;
  }

  int tutorialAsked = 0;

 private:
  // The callback writes tutorialAsked through this. Members are destroyed in reverse order, so the
  // handle, declared later, goes before the counter.
  Subscription _tutorialAsked;
};

struct LiftCase {
  std::string name;
  float drawn;  // the share of the path drawn when the finger is lifted
  bool finishes;
  // GoogleTest finds this overload by argument-dependent lookup and prints the case name on
  // failure instead of the raw bytes of the struct.
  friend void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }
};

class LiftTest : public WrongLinePencilTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, LiftingFinishesTheBorderOnlyAbove098WithItsSuccessAtThatMoment) {
  // The progress keys ramp to the share in 0.25 s and then stay flat until 100 s, so extra held
  // frames cannot carry the path past the value being tested.
  TestPath line = Line({-2, 0}, {2, 0});
  // The progress rests at the share under test.
  line.progress = {{0, 0}, {0.25f, GetParam().drawn}, {100, GetParam().drawn}};
  Level({line, Line({0, -2}, {0, 2})});
  BasePathItem& path = StartPath(0);
  UntilSettled();
  held = true;
  // Exact float comparison works here because the curve rests between two keys of equal value, so
  // the path settles on that very number.
  for (int i = 0; i < 120 && path.SegmentTime() != GetParam().drawn; ++i) Frame();
  ASSERT_EQ(path.SegmentTime(), GetParam().drawn);
  Frames(5);
  ASSERT_FALSE(finished) << "holding never finishes a border path";
  // Both counts are taken just before the lift, so the differences below measure the release
  // alone.
  const int taps = haptics.LightImpactCount();
  const int sounds = device.Starts("borderStepWon");

  held = false;
  Frame();
  EXPECT_EQ(finished, GetParam().finishes);
  const int expected = GetParam().finishes ? 1 : 0;
  EXPECT_EQ(device.Starts("borderStepWon") - sounds, expected);
  EXPECT_EQ(haptics.LightImpactCount() - taps, expected);
  // Half a second more shows that a border left unfinished does not finish late, and that a
  // finished one does not repeat its sound.
  Frames(30);
  EXPECT_EQ(finished, GetParam().finishes);
  EXPECT_EQ(device.Starts("borderStepWon") - sounds, expected) << "the success plays once";
}

// The bound is strict: 0.98 itself does not finish the border, while 0.985 does.
INSTANTIATE_TEST_SUITE_P(Shares, LiftTest,
                         ::testing::Values(LiftCase{"At097", 0.97f, false}, LiftCase{"At098", 0.98f, false},
                                           LiftCase{"At0985", 0.985f, true}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(WrongLinePencilTest, HoldingPastTheEndDrawsTheWrongLineAndFinishesOnlyOnRelease) {
  Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})});
  BasePathItem& path = DrawToTheEnd(0);
  WrongLineController& wrongLine = *path.WrongLine();
  // Taken when the path has just passed 0.99 and before the frames that start the wrong line, so
  // the success sound falls inside the difference.
  const int sounds = device.Starts("borderStepWon");
  Frames(20);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(wrongLine.MaskEnabled());
  EXPECT_GT(wrongLine.SegmentTime(), 0);
  EXPECT_NEAR(Distance(PencilAt(), wrongLine.CurrentPos()), 0, 1e-4f) << "the pencil draws the wrong line";
  EXPECT_TRUE(DrawingSoundPlaying());
  EXPECT_EQ(device.Starts("borderStepWon") - sounds, 1) << "the success plays as the wrong line starts";

  held = false;
  Frame();
  EXPECT_TRUE(finished);
  EXPECT_EQ(device.Starts("borderStepWon") - sounds, 1) << "and not again at the release";
}

struct WrongLengthCase {
  std::string name;
  int framesPastTheEnd;  // 4 world units at 2 per second: 2 / 15 units per frame
  bool stays;
  friend void PrintTo(const WrongLengthCase& c, std::ostream* os) { *os << c.name; }
};

class WrongLengthTest : public WrongLinePencilTest, public ::testing::WithParamInterface<WrongLengthCase> {};

TEST_P(WrongLengthTest, AShortWrongLineIsForgivenAndALongOneStaysAndAsksForTheTutorial) {
  Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})});
  BasePathItem& path = DrawToTheEnd(0);
  Frames(GetParam().framesPastTheEnd);
  held = false;
  // One frame after the release is enough for the whole outcome. The path finishes in both cases;
  // the length of the wrong line decides what is left behind.
  Frame();
  ASSERT_TRUE(finished);
  const WrongLineController& wrongLine = *path.WrongLine();
  // The four results move together: a line that stays keeps its mask, withholds the praise and
  // brings up the tutorial, and a forgiven one does the reverse.
  EXPECT_EQ(wrongLine.MaskEnabled(), GetParam().stays);
  EXPECT_EQ(praiseShown, !GetParam().stays);
  EXPECT_EQ(tutorialAsked, GetParam().stays ? 1 : 0);
  EXPECT_EQ(Tutorial().UndoTutorialShown(), GetParam().stays);
}

// At 2 / 15 units per frame, 4 frames draw about 0.53 units and 23 draw about 3.07. The limit for
// forgiveness lies somewhere between, and these rows do not pin it down.
INSTANTIATE_TEST_SUITE_P(Lengths, WrongLengthTest,
                         ::testing::Values(WrongLengthCase{"HalfAUnit", 4, false},
                                           WrongLengthCase{"ThreeUnits", 23, true}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(WrongLinePencilTest, TheTutorialIsAskedForOnlyOnce) {
  Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2}), Line({-2, 1}, {2, 1})});
  for (int index = 0; index < 2; ++index) {
    BasePathItem& path = DrawToTheEnd(index);
    // Thirty frames at 2 / 15 units each make a wrong line of about 4 units, well beyond the 3
    // units shown to stay, so both paths would qualify for the tutorial.
    Frames(30);
    held = false;
    Frame();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(path.DontShowNiceWords()) << "no praise for a long wrong line, path " << index;
  }
  EXPECT_EQ(tutorialAsked, 1);
}

TEST_F(WrongLinePencilTest, OutsideTheVisibleAreaTheWrongLineStopsGrowing) {
  // The line ends close to the right edge of the screen (6.75 at the default framing) and heads off it.
  Level({Line({3, 0}, {6.3f, 0}), Line({0, -2}, {0, 2})});
  BasePathItem& path = DrawToTheEnd(0);
  const WrongLineController& wrongLine = *path.WrongLine();
  Frame();
  EXPECT_TRUE(DrawingSoundPlaying()) << "drawing on while the pencil is on the screen";
  for (int i = 0; i < 60 && PencilAt().x <= 6.75f; ++i) Frame();
  ASSERT_GT(PencilAt().x, 6.75f);
  // The frame that crosses the edge may itself lengthen the line, so one more passes before the
  // length is read.
  Frame();
  const float reached = wrongLine.SegmentTime();
  Frames(20);
  // Exact equality is intended: 20 further held frames must add nothing at all.
  EXPECT_EQ(wrongLine.SegmentTime(), reached);
  EXPECT_FALSE(DrawingSoundPlaying());
  EXPECT_FALSE(Vibration().IsContinuousVibroPlaying());
  // Leaving the screen silences the pencil but does not end the path, because the finger is still
  // down.
  EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace pb
