/*
 * Plays scale curves on a pencil object and reads the resulting `localScale.x` to tell which clip
 * ran and for how long. The fixture binds the animation to the object's transform, so a stepped
 * frame shows up as a scale. Two tests cover the replacement of base clips by override clips and
 * the lookup of the colouring clip; the third starts a clip once and lets only the finger calls
 * decide whether its time advances.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pencil/animator_override_controller.h"
#include "pencil/pencil_anim_behaviour.h"
#include "pencil/pencil_coloring_behaviour.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"

namespace pb {
namespace {

// The scale grows from 1 to `scaleAtEnd` over one second, so the value reveals the play time: with
// an end of 2, half a second gives 1.5.
std::shared_ptr<const AnimationClip> Clip(const char* name, float scaleAtEnd) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetCurve("localScale.x", AnimationCurve::Linear({{0, 1}, {1, scaleAtEnd}}));
  return clip;
}

class PencilAnimationTest : public ::testing::Test {
 protected:
  // Without this binding the curves would have no transform to write to, and each scale check
  // would read the untouched 1.
  PencilAnimationTest() { BindTransform(animator.bindings(), pencil.transform()); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(FrameTime::kFrameStep);
  }

  Engine engine;
  GameObject& pencil = engine.activeScene().CreateObject("Pencil");
  Animation& animator = pencil.AddComponent<Animation>();
};

TEST_F(PencilAnimationTest, ThePencilsOwnClipsPlayUnderTheBaseClipsNames) {
  const auto coloringBase = Clip("coloring", 2);
  const auto coloringOwn = Clip("wobble", 3);
  const auto idleOwn = Clip("sway", 4);
  // Each pair is base clip first, own clip second. The end values 2 and 3 differ so that the scale
  // after 60 frames shows which curve was played.
  auto& behaviour = pencil.AddComponent<PencilAnimBehaviour>(
      animator, AnimatorOverrideController{{{Clip("idle", 1), idleOwn}, {coloringBase, coloringOwn}}});
  EXPECT_EQ(behaviour.GetColoringClip(), coloringOwn.get());
  ASSERT_TRUE(animator.Play("coloring"));
  Frames(60);
  EXPECT_NEAR(pencil.transform().localScale.x, 3, 1e-3) << "the override's curve, not the base's";
  EXPECT_NE(animator.GetClip("idle"), nullptr);
  EXPECT_EQ(animator.GetClip("wobble"), nullptr) << "override clips keep the base clip's name";
}

TEST_F(PencilAnimationTest, WithoutAColoringPairThereIsNoColoringClip) {
  const PencilAnimBehaviour& without = pencil.AddComponent<PencilAnimBehaviour>(
      animator, AnimatorOverrideController{{{Clip("idle", 1), Clip("sway", 4)}}});
  EXPECT_EQ(without.GetColoringClip(), nullptr);
  const PencilAnimBehaviour& empty =
      pencil.AddComponent<PencilAnimBehaviour>(animator, AnimatorOverrideController{});
  EXPECT_EQ(empty.GetColoringClip(), nullptr);
}

TEST_F(PencilAnimationTest, TheAnimationRunsOnlyWhileTheFingerIsHeld) {
  animator.AddClip(*Clip("coloring", 2));
  auto& coloring = pencil.AddComponent<PencilColoringBehaviour>(animator, Clip("coloring", 2));
  ASSERT_TRUE(animator.Play("coloring"));
  // The clip is already playing here, so the scale staying at 1 for 30 frames proves that the
  // release holds its time back.
  coloring.OnFingerUp();
  Frames(30);
  EXPECT_FLOAT_EQ(pencil.transform().localScale.x, 1);
  coloring.OnHolding();
  Frames(30);
  EXPECT_NEAR(pencil.transform().localScale.x, 1.5f, 1e-3);
  coloring.OnFingerUp();
  Frames(30);
  // Still 1.5 after another half second: a release keeps the reached time and does not rewind. Had
  // the clip run on, the scale would be 2.
  EXPECT_NEAR(pencil.transform().localScale.x, 1.5f, 1e-3);
}

}  // namespace
}  // namespace pb
