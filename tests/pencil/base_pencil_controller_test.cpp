// The classic pencil: it follows the current path while a finger is held anywhere, draws nothing while it
// is still moving into place, resumes where it stopped, and gives the path's feedback when it ends.
#include "pencil/base_pencil_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/free_coloring_data.h"
#include "content/line_ends_controller.h"
#include "content/wrong_line_controller.h"
#include "pencil/pencil_skin_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "tests/pencil/pencil_controller_fixture.h"

namespace pb {
namespace {

using testing::Line;
using testing::Square;
using testing::TestPath;

class ClassicPencilTest : public testing::PencilControllerFixture {
 protected:
  bool MovingEndDotShown() const { return gameplay->LineEnds().MovingEndChild.gameObject().activeSelf(); }
  // Where the top of the pencil's picture is, seen from its point: a tilt moves it.
  Vec3 PencilTop() const { return rig->skin.gameObject().transform().TransformPoint({0, 1, 0}) - PencilAt(); }
  // Holds from rest until the pencil has started drawing the current path.
  void HoldUntilDrawing(int limit = 120) {
    held = true;
    for (int i = 0; i < limit && level->GetCurrentPath()->SegmentTime() == 0; ++i) Frame();
    ASSERT_GT(level->GetCurrentPath()->SegmentTime(), 0) << "the pencil never started drawing";
  }
};

TEST_F(ClassicPencilTest, AFingerHeldWhileThePencilFliesInDrawsNothingAndKeepsTheFeedbackOff) {
  StartGame(GameMode::classic);
  Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})});
  controller->MovePencilOutOfScreen(1, true);
  held = true;
  BasePathItem& path = StartPath(0);
  int blockedFrames = 0;
  for (; controller->InTransition() && blockedFrames < 600; ++blockedFrames) {
    Frame();
    EXPECT_EQ(path.SegmentTime(), 0) << "frame " << blockedFrames;
    EXPECT_FALSE(DrawingSoundPlaying()) << "frame " << blockedFrames;
    EXPECT_FALSE(Vibration().IsContinuousVibroPlaying()) << "frame " << blockedFrames;
    EXPECT_TRUE(MovingEndDotShown()) << "frame " << blockedFrames;
  }
  EXPECT_GT(blockedFrames, 5) << "the flight from off screen takes a while";
  ASSERT_FALSE(controller->InTransition());
  // The frame after the last move has settled draws.
  Frame();
  EXPECT_GT(path.SegmentTime(), 0);
  EXPECT_TRUE(DrawingSoundPlaying());
  EXPECT_TRUE(Vibration().IsContinuousVibroPlaying());
  EXPECT_FALSE(MovingEndDotShown());
}

TEST_F(ClassicPencilTest, PressingAgainResumesThePathWithoutATiltOnTheFirstFrame) {
  StartGame(GameMode::classic);
  Level({Line({-3, 0}, {3, 0}, 0.5f)});
  BasePathItem& path = StartPath(0);
  UntilSettled();
  HoldUntilDrawing();
  Frames(20);
  const float stoppedAt = path.SegmentTime();

  held = false;
  Frames(180);  // the pencil lifts and its tilt relaxes
  EXPECT_EQ(path.SegmentTime(), stoppedAt);
  EXPECT_TRUE(Audio().AudioSourceForDrawing()->IsPaused());
  EXPECT_FALSE(Vibration().IsContinuousVibroPlaying());
  EXPECT_TRUE(MovingEndDotShown());

  held = true;
  Vec3 topBefore = PencilTop();
  for (int i = 0; i < 120 && path.SegmentTime() == stoppedAt; ++i) {
    topBefore = PencilTop();
    Frame();
  }
  // One frame's step on from where it stopped: 0.5 animation time per second, progress equal to it.
  EXPECT_NEAR(path.SegmentTime(), stoppedAt + 0.5f * FrameTime::kFrameStep, 1e-5f);
  const Vec3 topFirst = PencilTop();
  EXPECT_NEAR(Distance(topFirst, topBefore), 0, 1e-5f) << "the first frame only records the position";
  Frame();
  EXPECT_GT(Distance(PencilTop(), topFirst), 5e-4f) << "the second frame tilts the pencil";
}

TEST_F(ClassicPencilTest, APathAtExactly099IsNotFinishedAndFinishesOnTheFirstFrameAboveIt) {
  StartGame(GameMode::classic);
  TestPath line = Line({-2, 0}, {2, 0});
  // Progress rests at 0.99 for a while before it goes on.
  line.progress = {{0, 0}, {0.25f, 0.99f}, {0.5f, 0.99f}, {1, 1}};
  Level({line, Line({0, -2}, {0, 2})});
  BasePathItem& path = StartPath(0);
  UntilSettled();
  held = true;
  int framesAt099 = 0;
  float before = 0;
  for (int i = 0; i < 300 && !finished; ++i) {
    before = path.SegmentTime();
    Frame();
    if (path.SegmentTime() == 0.99f) ++framesAt099;
    if (!finished) {
      EXPECT_LE(path.SegmentTime(), 0.99f);
    }
  }
  ASSERT_TRUE(finished);
  EXPECT_GE(framesAt099, 3);
  EXPECT_GT(path.SegmentTime(), 0.99f);
  EXPECT_EQ(before, 0.99f) << "finished on the first frame above 0.99";
}

struct FinishCase {
  std::string name;
  int path;
  int stepWonSounds;
  friend void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }
};

class PathFeedbackTest : public ClassicPencilTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(PathFeedbackTest, AFinishedPathVibratesAndOnlyAPathBeforeTheLastPlaysItsSound) {
  StartGame(GameMode::classic);
  Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})});
  StartPath(GetParam().path);
  UntilSettled();
  HoldUntilDrawing();
  const int taps = haptics.LightImpactCount();
  const int sounds = StepWonSounds();
  HoldUntilFinished();
  EXPECT_EQ(haptics.LightImpactCount() - taps, 1);
  EXPECT_EQ(device.Starts("borderStepWon") - sounds, GetParam().stepWonSounds);
  EXPECT_EQ(StepWonSounds() - sounds, GetParam().stepWonSounds);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathFeedbackTest,
                         ::testing::Values(FinishCase{"BeforeTheLast", 0, 1}, FinishCase{"TheLast", 1, 0}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// Every mode's controller takes the level's paths and the chosen colour, the composite modes through the
// controllers they switch between.
struct ModeCase {
  std::string name;
  GameMode mode;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

class EveryModeTest : public ClassicPencilTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EveryModeTest, TheLevelsPathsAreInitialisedAndTheChosenColourTintsThePencil) {
  StartGame(GetParam().mode);
  EXPECT_EQ(controller->_gameMode(), GetParam().mode);
  LevelData& data = Level({Line({-2, 0}, {2, 0}), Square({-2, -2}, {2, 2})});
  EXPECT_NE(data.GetPathByIndex(0).WrongLine(), nullptr) << "a border path has its wrong line";
  EXPECT_NE(data.GetPathByIndex(1).FreeColoringData(), nullptr) << "a colouring path has its area grid";
  const Color chosen{0.9f, 0.3f, 0.1f, 1};
  Coloring().ChooseNewColor(chosen);
  EXPECT_EQ(rig->skin.pencilTip.color, chosen);
  EXPECT_EQ(rig->skin.pencilBody.color, chosen);
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryModeTest,
                         ::testing::Values(ModeCase{"Classic", GameMode::classic},
                                           ModeCase{"Free", GameMode::free},
                                           ModeCase{"WrongLine", GameMode::wrongLine},
                                           ModeCase{"FreePlusAuto", GameMode::freePlusAuto},
                                           ModeCase{"ClassicLinePlusFree", GameMode::classicLinePlusFree}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace pb
