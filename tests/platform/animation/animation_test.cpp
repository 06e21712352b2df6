/*
 * Plays clips on an object in a stepped engine and checks what reaches the object. A clip holds
 * curves under property names, and the component's bindings carry each sampled value to its
 * target: a plain float for alpha, the transform for scale and rotation. Time moves only through
 * engine steps of a sixtieth of a second, so 15 frames are 0.25 s. The last tests use bindings and
 * clips without the component.
 */
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "platform/error_log.h"

namespace pb {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // Fade lasts 0.5 s, or 30 frames, and Pop 0.25 s, or 15 frames; the frame counts in the tests
  // follow from these. The two clips share no property, so one can be seen to stop while the other
  // runs.
  AnimationTest() {
    animation.bindings().Bind("alpha", [this](float a) { alpha = a; });
    BindTransform(animation.bindings(), object.transform());
    AnimationClip fade("Fade");
    fade.SetCurve("alpha", AnimationCurve::Linear({{0, 0}, {0.5f, 1}}));
    animation.AddClip(std::move(fade));
    AnimationClip pop("Pop");
    pop.SetCurve("localScale.x", AnimationCurve::Linear({{0, 0.5f}, {0.25f, 1}}));
    pop.SetCurve("localScale.y", AnimationCurve::Linear({{0, 0.5f}, {0.25f, 1}}));
    animation.AddClip(std::move(pop));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(FrameTime::kFrameStep);
  }

  // Must stay ahead of object and animation, whose initialisers use it in declaration order.
  Engine engine;
  GameObject& object = engine.activeScene().CreateObject("item");
  Animation& animation = object.AddComponent<Animation>();
  // Starts outside the 0 to 1 range of Fade, so reading 0 right after Play proves that a value was
  // written.
  float alpha = -1;
};

TEST_F(AnimationTest, PlayWritesTheFirstFrameAtOnceAndStopsAtTheLastFrame) {
  ASSERT_TRUE(animation.Play("Fade"));
  EXPECT_EQ(alpha, 0);
  EXPECT_TRUE(animation.IsPlaying("Fade"));
  Frames(15);  // 0.25 s
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
  EXPECT_TRUE(animation.IsPlaying());
  Frames(15);  // exactly the clip's length
  EXPECT_FLOAT_EQ(alpha, 1);
  EXPECT_FALSE(animation.IsPlaying());
  // Frames after the end must leave the last value in place rather than reset it.
  Frames(5);
  EXPECT_FLOAT_EQ(alpha, 1);
}

TEST_F(AnimationTest, PlayingAnotherClipReplacesTheFirst) {
  animation.Play("Fade");
  Frames(3);
  animation.Play("Pop");
  EXPECT_FALSE(animation.IsPlaying("Fade"));
  EXPECT_TRUE(animation.IsPlaying("Pop"));
  // Pop has no alpha track, so any later change to this value could come only from Fade still
  // running.
  const float alphaWhenReplaced = alpha;
  Frames(15);
  EXPECT_EQ(alpha, alphaWhenReplaced);
  EXPECT_FLOAT_EQ(object.transform().localScale.x, 1);
  EXPECT_FLOAT_EQ(object.transform().localScale.y, 1);
  EXPECT_FLOAT_EQ(object.transform().localScale.z, 1);
}

TEST_F(AnimationTest, SpeedScalesTheClipsTime) {
  animation.speed = 2;
  animation.Play("Fade");
  // At double speed, 15 frames cover 0.25 * 2 = 0.5 s of clip time, the full length of Fade.
  Frames(15);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(alpha, 1);
}

TEST_F(AnimationTest, LoopingClipWrapsAndPlaysUntilStopped) {
  AnimationClip pulse("Pulse", WrapMode::loop);
  pulse.SetCurve("alpha", AnimationCurve::Linear({{0, 0}, {1, 1}}));
  animation.AddClip(std::move(pulse));
  animation.Play("Pulse");
  // The clip is 1 s long, so 1.5 s wraps to 0.5 s, where the ramp gives 0.5.
  Frames(90);  // 1.5 s
  EXPECT_TRUE(animation.IsPlaying());
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  // Stopping freezes the property where it was; it neither rewinds nor jumps to the end.
  animation.Stop();
  Frames(10);
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
}

TEST_F(AnimationTest, DisablingTheObjectStopsTheClip) {
  animation.Play("Fade");
  // No frame is stepped before the check, so the stop has to happen during deactivation itself.
  object.SetActive(false);
  EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationTest, UnknownClipOrPropertyIsLoggedNotFatal) {
  ErrorLogCapture log;
  EXPECT_FALSE(animation.Play("Nope"));
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_TRUE(log.Contains("no clip named Nope"));

  // One track has no binding and the other does. Play still succeeds, and the 10 frames run past
  // the clip's 0.1 s, so alpha reaches its final 1.
  AnimationClip odd("Odd");
  odd.SetCurve("colour.g", AnimationCurve::Linear({{0, 0}, {0.1f, 1}}));
  odd.SetCurve("alpha", AnimationCurve::Linear({{0, 0.25f}, {0.1f, 1}}));
  animation.AddClip(std::move(odd));
  EXPECT_TRUE(animation.Play("Odd"));
  Frames(10);
  EXPECT_EQ(log.Count("unbound property colour.g"), 1) << "reported once, not every frame";
  EXPECT_FLOAT_EQ(alpha, 1) << "the bound tracks still play";
}

TEST_F(AnimationTest, SampleWritesWithoutPlaying) {
  // Half of Pop's 0.25 s gives 0.5 + 0.5 * 0.5 = 0.75.
  animation.Sample("Pop", 0.125f);
  EXPECT_NEAR(object.transform().localScale.x, 0.75f, 1e-5f);
  EXPECT_FALSE(animation.IsPlaying());
}

TEST(PropertyBindingsTest, TransformRotationAboutTheScreenAxis) {
  Engine engine;
  GameObject& object = engine.activeScene().CreateObject("button");
  PropertyBindings bindings;
  BindTransform(bindings, object.transform());
  // The value is in degrees, and a positive turn is counterclockwise: 90 takes the x axis onto the
  // y axis.
  EXPECT_TRUE(bindings.Set("localEulerZ", 90));
  const Vec3 turned = Rotate(object.transform().localRotation, {1, 0, 0});
  EXPECT_NEAR(turned.x, 0, 1e-5f);
  EXPECT_NEAR(turned.y, 1, 1e-5f);
  EXPECT_FALSE(bindings.Set("nothing", 1));
}

TEST(AnimationClipTest, LengthIsTheLongestTrackAndReplacingATrackKeepsOne) {
  AnimationClip clip("c");
  clip.SetCurve("a", AnimationCurve::Linear({{0, 0}, {2, 1}}));
  clip.SetCurve("b", AnimationCurve::Linear({{0, 0}, {1, 1}}));
  EXPECT_FLOAT_EQ(clip.length(), 2);
  // The longest track shrinks from 2 s to 0.5 s, so the length must fall to the 1 s of track b
  // instead of keeping its old maximum.
  clip.SetCurve("a", AnimationCurve::Linear({{0, 0}, {0.5f, 1}}));
  EXPECT_EQ(clip.tracks().size(), 2u);
  EXPECT_FLOAT_EQ(clip.length(), 1);
}

}  // namespace
}  // namespace pb
