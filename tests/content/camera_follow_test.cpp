/*
 * Checks how the camera follows play: it glides to the framing of a started classic path, returns
 * to the default after a win, and is reset when the large mode is entered. The fixture builds a
 * main camera with a drawing camera under it, connects the follower to real services, and lets the
 * tests raise level events and step frames by hand. The last test covers the borders of the
 * playable rectangle, which are computed from the camera alone.
 */
#include "content/camera_follow.h"

#include <gtest/gtest.h>

#include "app/game_state_service.h"
#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "content/camera_constants.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/preferences_store.h"
#include "platform/render/camera.h"

namespace pb {
namespace {

// The camera rig of the game scene with the two services it listens to; events are raised by hand.
class CameraFollowTest : public ::testing::Test {
 protected:
  CameraFollowTest() {
    GameObject& rig = engine.activeScene().CreateObject("Main Camera");
    rig.transform().localPosition = CameraConstants::position;
    main = &rig.AddComponent<Camera>();
    main->orthographicSize = CameraConstants::orthographicSize;
    // A child of the rig, so it moves along with the main camera; only its size has to be set
    // separately.
    drawing = &rig.CreateChild("Erasing Camera").AddComponent<Camera>();
    // Built inactive and given its services before it wakes, as the container would.
    GameObject& follower = engine.activeScene().CreateObject("follow");
    follower.SetActive(false);
    follow = &follower.AddComponent<CameraFollow>(*main, *drawing);
    follow->Construct(classic, state);
    follower.SetActive(true);
  }

  BasePathItem& PathFramedAt(pb::CameraTransitionData framing, bool keepAfterWin = false) {
    auto& path = engine.activeScene().CreateObject("path").AddComponent<BasePathItem>();
    path._cameraTransitionData = framing;
    path._dontSetCameraToDefault = keepAfterWin;
    return path;
  }
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  Vec3 At() const { return main->gameObject().transform().localPosition; }

  // The services are declared in the order they depend on each other: the game state takes the
  // classic and the large service by reference and so comes after both.
  Engine engine;
  PreferencesStore preferences;
  RemoteConfigsService remote;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  Container container;
  ClassicLevelService classic{container, remote, sequence, preferences};
  LargeLevelsService large{largeConfigs, container, remote};
  GameStateService state{classic, large};
  Camera* main = nullptr;
  Camera* drawing = nullptr;
  CameraFollow* follow = nullptr;
};

struct FramingCase {
  const char* label;
  pb::CameraTransitionData framing;
  Vec3 target;
  float size;
  float firstStep;  // the share of the distance covered by the first step
};

void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.label; }

class CameraFramingTest : public CameraFollowTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(CameraFramingTest, GlidesToTheFramingOfTheStartedPath) {
  // Starts away from the targets in position and size, so every case has a distance to cover.
  main->gameObject().transform().localPosition = {10, 10, -10};
  main->orthographicSize = 2;
  classic.OnStartPath.Raise(PathFramedAt(GetParam().framing));
  EXPECT_TRUE(follow->InTransition());
  const Vec3 start{10, 10, -10};
  // The event itself takes the first step, before any frame has run. With a speed of 0.2 towards
  // (3, 4) the camera is already at x = 10 - 0.2 * 7 = 8.6 and y = 10 - 0.2 * 6 = 8.8.
  const Vec3 expected = Lerp(start, GetParam().target, GetParam().firstStep);
  EXPECT_NEAR(At().x, expected.x, 1e-4);
  EXPECT_NEAR(At().y, expected.y, 1e-4);
  EXPECT_FLOAT_EQ(drawing->orthographicSize, main->orthographicSize) << "the drawing camera follows the size";
  // The limit of 600 frames makes a glide that never ends fail the next check instead of hanging
  // the test.
  for (int i = 0; i < 600 && follow->InTransition(); ++i) Frame();
  EXPECT_FALSE(follow->InTransition());
  EXPECT_EQ(At(), GetParam().target);
  // Compared without a tolerance: the glide has to end on the target size itself, not merely close
  // to it.
  EXPECT_EQ(main->orthographicSize, GetParam().size);
  EXPECT_EQ(drawing->orthographicSize, GetParam().size);
}

// A framing of zeros falls back to the default position, size 12 and speed 0.05. The camera's z
// stays at -10 whatever z the framing holds, and a speed of 3 behaves like 1.
INSTANTIATE_TEST_SUITE_P(
    CameraFollow, CameraFramingTest,
    ::testing::Values(
        FramingCase{"all zero: default framing at 0.05 a frame", {{0, 0, 0}, 0, 0}, {0, 0, -10}, 12, 0.05f},
        FramingCase{"a position keeps x and y", {{3, 4, 0}, 6, 0.2f}, {3, 4, -10}, 6, 0.2f},
        FramingCase{"a z alone counts as a position", {{0, 0, 5}, 6, 0.2f}, {0, 0, -10}, 6, 0.2f},
        FramingCase{"speed 1 arrives in one step", {{1, 2, 0}, 8, 1}, {1, 2, -10}, 8, 1},
        FramingCase{"speed above 1 is 1", {{1, 2, 0}, 8, 3}, {1, 2, -10}, 8, 1}));

TEST_F(CameraFollowTest, ASpeedOfOneEndsOnTheNextFrame) {
  classic.OnStartPath.Raise(PathFramedAt({{1, 2, 0}, 8, 1}));
  // The whole distance is covered when the event is raised, but the transition is closed only by
  // the next frame.
  EXPECT_TRUE(follow->InTransition());
  Frame();
  EXPECT_FALSE(follow->InTransition());
}

TEST_F(CameraFollowTest, AWinGoesBackToTheDefaultFraming) {
  // Speed 1 brings the camera to the close framing within one frame, so the win has a real
  // distance to go back.
  BasePathItem& close = PathFramedAt({{3, 3, 0}, 4, 1});
  classic.OnStartPath.Raise(close);
  Frame();
  classic.OnLevelWon.Raise();  // no level data: the default framing
  for (int i = 0; i < 600 && follow->InTransition(); ++i) Frame();
  EXPECT_EQ(At(), CameraConstants::position);
  EXPECT_EQ(main->orthographicSize, 12);
}

TEST_F(CameraFollowTest, EnteringTheLargeModeResetsTheCameraAtOnceAndLargePathsDoNotMoveIt) {
  // A speed of 0.1 leaves the glide unfinished, so the mode change has to stop it as well as reset
  // the camera.
  classic.OnStartPath.Raise(PathFramedAt({{3, 4, 0}, 6, 0.1f}));
  // Set apart from the main camera's size, so the check below passes only if the reset writes the
  // drawing camera too.
  drawing->orthographicSize = 1;
  state.ChangeLevelMode(LevelMode::large);
  EXPECT_FALSE(follow->InTransition());
  EXPECT_EQ(At(), CameraConstants::position);
  EXPECT_EQ(drawing->orthographicSize, 12);
  // At speed 1 a single event would carry the camera all the way to (5, 5), so any reaction to
  // large paths would show.
  large.OnStartPath.Raise(PathFramedAt({{5, 5, 0}, 3, 1}));
  Frame();
  EXPECT_EQ(At(), CameraConstants::position);
}

TEST_F(CameraFollowTest, ThePlayRectangleIncludesItsBorders) {
  const float aspect = main->aspect();
  const Vec3 min = CameraConstants::WorldMinBorders(*main), max = CameraConstants::WorldMaxBorders(*main);
  // The size of 12 is half the visible height. The rectangle takes the full width, 0.6 of the
  // upper half and 0.8 of the lower, so y runs from -9.6 to 7.2.
  EXPECT_FLOAT_EQ(max.x, aspect * 12);
  EXPECT_FLOAT_EQ(max.y, 12 * 0.6f);
  EXPECT_FLOAT_EQ(min.y, -12 * 0.8f);
  for (Vec3 p : {min, max, Vec3{min.x, max.y, 0}, Vec3{0, 0, 0}})
    EXPECT_TRUE(CameraConstants::IsPointInGameScreen(*main, p));
  // Each point is 0.01 beyond one border while its other coordinate is well inside, so that border
  // alone decides.
  EXPECT_FALSE(CameraConstants::IsPointInGameScreen(*main, {max.x + 0.01f, 0, 0}));
  EXPECT_FALSE(CameraConstants::IsPointInGameScreen(*main, {0, min.y - 0.01f, 0}));
}

}  // namespace
}  // namespace pb
