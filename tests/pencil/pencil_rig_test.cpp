// The pencil rig as the game builds it: where its point is when lowered and lifted, how its tilt
// relaxes, and, in the real game scene, that it draws where the line has been drawn to.
#include "pencil/pencil_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/remote_configs_service.h"
#include "collection/pencil_service.h"
#include "content/base_path_item.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "levels/level_sequence.h"
#include "pencil/move_up_down_pencil_transitions_controller.h"
#include "pencil/pencil_position_controller.h"
#include "pencil/pencil_skin_controller.h"
#include "pencil/rotate_in_moving_controller.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/pointer_input.h"
#include "platform/preferences_store.h"
#include "platform/render/sprite_renderer.h"
#include "tests/app/game_scene_fixture.h"
#include "tests/support/vector_assertions.h"

namespace pb {
namespace {

constexpr float kHalfRootTwo = std::numbers::sqrt2_v<float> / 2;

Quaternion AboutZ(float degrees) {
  const float half = degrees * std::numbers::pi_v<float> / 360.0f;
  return {0, 0, std::sin(half), std::cos(half)};
}

float DegreesAboutZ(Quaternion q) { return 2 * std::atan2(q.z, q.w) * 180 / std::numbers::pi_v<float>; }

PencilConfigs OnePencil() {
  PencilData plain;
  plain.ID = "plain";
  return {{plain}};
}

// The rig on its own, woken as the container wakes it: its looks get a one-pencil collection first.
class PencilRigTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  PencilRig Build() {
    root.SetActive(false);
    // The pencil names no pictures, so no file is read.
    const PencilRig parts = BuildPencilRig(root, 0.5f, "pencils", false);
    parts.skin.Construct(pencils);
    root.SetActive(true);
    return parts;
  }
  // Holds until the pencil is down and drawing could go on.
  void HoldUntilLowered() {
    for (int i = 0; i < 60; ++i) {
      rig.moveUpDown.OnHolding();
      if (!rig.moveUpDown.InTransition()) return;
      Frame();
    }
    FAIL() << "the pencil never came down";
  }
  Vec3 Point() const { return rig.skin.pencilTip.gameObject().transform().Position(); }
  Transform& Lean() const { return rig.skin.gameObject().parent()->transform(); }
  Transform& Stretch() const { return rig.skin.gameObject().transform(); }

  Engine engine;
  PreferencesStore preferences;
  RemoteConfigsService remote;
  LevelSequence sequence;
  Container container;
  ClassicLevelService classic{container, remote, sequence, preferences};
  PencilService pencils{OnePencil(), classic, preferences};
  GameObject& root = engine.activeScene().CreateObject("PencilRig");
  PencilRig rig = Build();
};

TEST_F(PencilRigTest, TheLoweredPencilDrawsExactlyAtItsPointTurnedAndTilted) {
  root.transform().localPosition = {3, -2, 0};
  rig.position.gameObject().transform().localRotation = AboutZ(30);  // an authored start pose
  HoldUntilLowered();
  EXPECT_TRUE(Near(Point(), {3, -2, 0}));
  for (int i = 0; i < 60; ++i) {
    rig.moveUpDown.OnHolding();
    rig.rotate.RotateWhileHolding({0, 1});
    Frame();
  }
  ASSERT_GT(std::abs(DegreesAboutZ(Lean().localRotation)), 1) << "the pencil leans while it moves";
  EXPECT_TRUE(Near(Point(), {3, -2, 0})) << "it leans about its point";
}

TEST_F(PencilRigTest, TheLiftedPencilWaitsALittleUpRightFromTheStart) {
  EXPECT_FALSE(rig.moveUpDown.InTransition()) << "built lifted: nothing to wait for";
  Frames(30);
  EXPECT_FALSE(rig.moveUpDown.InTransition());
  EXPECT_TRUE(Near(Point() - root.transform().Position(), {kHalfRootTwo, kHalfRootTwo, 0}));

  HoldUntilLowered();
  for (int i = 0; i < 60; ++i) {
    rig.moveUpDown.OnFingerUp();
    Frame();
  }
  EXPECT_TRUE(Near(Point() - root.transform().Position(), {kHalfRootTwo, kHalfRootTwo, 0}));
}

TEST_F(PencilRigTest, TheTiltRelaxesToTheUprightPencil) {
  for (int i = 0; i < 60; ++i) rig.rotate.RotateWhileHolding({1, 0});
  ASSERT_GT(std::abs(Stretch().localScale.y - 1), 0.01f) << "moving sideways stretches the pencil";
  for (int i = 0; i < 60; ++i) rig.rotate.RotateWhileHolding({0, -1});
  ASSERT_GT(std::abs(DegreesAboutZ(Lean().localRotation)), 1) << "moving down leans it";
  rig.rotate.ResetData();
  Frames(600);
  EXPECT_NEAR(DegreesAboutZ(Lean().localRotation), 0, 0.01f);
  EXPECT_NEAR(Stretch().localScale.y, 1, 1e-3f);
}

// In the real game scene: the rig the game builds follows the line with its point.
class PencilRigSceneTest : public GameSceneTest {};

TEST_F(PencilRigSceneTest, ThePencilsPointIsOnTheLineWhileDrawingAndLiftsUpRightOnRelease) {
  Launch();
  PlayUntil("OnStartPath:0");
  BasePathItem& border = *Classic().LevelData()->GetCurrentPath();
  for (int i = 0; i < 300 && border.SegmentTime() < 0.3f; ++i) Frame();
  ASSERT_GE(border.SegmentTime(), 0.3f);
  ASSERT_FALSE(border.IsFinished());
  const SpriteRenderer& tip = app->engine().activeScene().FindComponent<PencilSkinController>()->pencilTip;
  EXPECT_TRUE(Near(tip.gameObject().transform().Position(), border.CurrentPos()));

  app->engine().pointer().Push({PointerEvent::Kind::up, {270, 480}});
  for (int i = 0; i < 60; ++i) Frame(false);
  const Vec3 lift = tip.gameObject().transform().Position() - border.CurrentPos();
  EXPECT_GT(lift.x, 0.5f);
  EXPECT_GT(lift.y, 0.5f);
  EXPECT_LT(Length(lift), 1.01f) << "a little";
}

}  // namespace
}  // namespace pb
