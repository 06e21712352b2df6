/*
 * Drives level framing transitions frame by frame and checks where the root stands, when the
 * callback comes and whether the transition still runs. The classic kind calls back at once and
 * leaves the root alone. The large kind glides: a step first checks whether the root is close
 * enough to the target and, if so, ends with the callback where it stands; otherwise it moves a
 * share of the remaining distance and waits for the next frame. The first step runs inside
 * StartTransition, unless a first segment's delay holds it back.
 */
#include "content/level_transform_transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"

#include "tests/support/vector_assertions.h"
namespace pb {
namespace {

// The glides land within this of their targets.
::testing::AssertionResult NearTight(Vec3 actual, Vec3 expected) { return Near(actual, expected, 1e-5f); }

LevelTransform Framing(Vec3 position, float speed, Vec3 scale = {1, 1, 1}) {
  return {.LocalPosition = position, .LocalScale = scale, .Speed = speed};
}

// A level root with the large picture's glide on it, and a count of the callbacks it made.
class LargeTransitionTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // The returned function holds a reference, so the counter must outlive every frame that could
  // still call back.
  std::function<void()> Counting(int& counter) {
    return [&counter] { ++counter; };
  }
  void Start(const LevelTransform& target, bool isFirstSegment = false, bool toDefault = false) {
    glide.StartTransition(root.transform(), target, Counting(calls), isFirstSegment, toDefault);
  }
  Vec3 Position() const { return root.transform().localPosition; }
  Vec3 Scale() const { return root.transform().localScale; }

  // Declared first because the root and the glide below are made from it, and members are
  // initialised in order of declaration.
  Engine engine;
  GameObject& root = engine.activeScene().CreateObject("level");
  LargeLevelTransformTransitions& glide = root.AddComponent<LargeLevelTransformTransitions>();
  int calls = 0;
};

TEST(ClassicLevelTransformTransitions, CallsBackAtOnceAndNeverMoves) {
  Engine engine;
  GameObject& root = engine.activeScene().CreateObject("level");
  auto& transitions = root.AddComponent<ClassicLevelTransformTransitions>();
  int calls = 0;
  transitions.StartTransition(
      root.transform(), Framing({4, 4, 0}, 1, {2, 2, 2}), [&calls] { ++calls; }, true, false);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(transitions.InTransition());
  // A second of frames shows that the call left nothing behind to run later.
  for (int i = 0; i < 60; ++i) engine.Step(FrameTime::kFrameStep);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(transitions.InTransition());
  EXPECT_TRUE(NearTight(root.transform().localPosition, {0, 0, 0}));
  EXPECT_TRUE(NearTight(root.transform().localScale, {1, 1, 1}));

  transitions.StartTransition(root.transform(), Framing({4, 4, 0}, 1), nullptr, false, true);
  EXPECT_FALSE(transitions.InTransition());
}

TEST_F(LargeTransitionTest, FirstSegmentWaitsHalfASecondBeforeMoving) {
  Start(Framing({4, 0, 0}, 0.5f), true);
  EXPECT_TRUE(glide.InTransition());
  // One frame short of the delay: the root is still at its start, though the transition already
  // counts as running.
  Frames(29);
  EXPECT_TRUE(NearTight(Position(), {0, 0, 0}));
  EXPECT_TRUE(glide.InTransition());
  Frame();  // 30 frames: half a second
  EXPECT_TRUE(NearTight(Position(), {2, 0, 0}));
  EXPECT_EQ(calls, 0);
}

TEST_F(LargeTransitionTest, LaterSegmentMovesInTheFrameItStarts) {
  Start(Framing({4, 0, 0}, 0.5f));
  EXPECT_TRUE(glide.InTransition());
  // The first step is taken inside StartTransition: half of 4 gives 2, and the next frame adds
  // half of the remaining 2.
  EXPECT_TRUE(NearTight(Position(), {2, 0, 0}));
  Frame();
  EXPECT_TRUE(NearTight(Position(), {3, 0, 0}));
}

struct SpeedCase {
  const char* label;
  float speed;
  float xAfterStart;  // the glide heads from 0 to x = 10
  float xAfterOneFrame;
  bool doneAfterOneFrame;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.label; }

class GlideSpeedTest : public LargeTransitionTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GlideSpeedTest, CoversItsShareOfTheRemainingDistancePerFrame) {
  Start(Framing({10, 0, 0}, GetParam().speed));
  EXPECT_NEAR(Position().x, GetParam().xAfterStart, 1e-5f);
  // Closeness is checked before moving, so even a glide that has arrived reports one step later:
  // at speed 1 the root is at 10 here with no callback yet.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(glide.InTransition());
  Frame();
  EXPECT_NEAR(Position().x, GetParam().xAfterOneFrame, 1e-5f);
  EXPECT_EQ(calls, GetParam().doneAfterOneFrame ? 1 : 0);
  EXPECT_EQ(glide.InTransition(), !GetParam().doneAfterOneFrame);
}

// Speeds of zero or below act as 0.001: 10 * 0.001 = 0.01, then 0.01 + 9.99 * 0.001 = 0.01999. A
// quarter gives 2.5, then 2.5 + 7.5 * 0.25 = 4.375.
INSTANTIATE_TEST_SUITE_P(
    LevelTransformTransitions, GlideSpeedTest,
    ::testing::Values(SpeedCase{"zero creeps by a thousandth", 0, 0.01f, 0.01999f, false},
                      SpeedCase{"negative creeps by a thousandth", -3, 0.01f, 0.01999f, false},
                      SpeedCase{"a quarter", 0.25f, 2.5f, 4.375f, false},
                      SpeedCase{"one arrives in one step", 1, 10, 10, true},
                      SpeedCase{"above one never overshoots", 5, 10, 10, true},
                      SpeedCase{"far above the cap", 50, 10, 10, true}));

struct ScaleCase {
  const char* label;
  Vec3 target;
  Vec3 reached;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.label; }

class TargetScaleTest : public LargeTransitionTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TargetScaleTest, TinyScalesBecomeOneAndDepthIsAlwaysOne) {
  // Starts further from the expected scales than the closeness threshold, so the glide has to
  // move. From a scale of one, the zero case would end without a step and prove little.
  root.transform().localScale = {0.5f, 0.5f, 0.5f};
  Start(Framing({0, 0, 0}, 1, GetParam().target));
  EXPECT_TRUE(NearTight(Scale(), GetParam().reached));
  Frame();
  EXPECT_EQ(calls, 1);
}

// An x or y under 0.1 becomes 1, independently of the other, and z becomes 1 whatever was asked:
// {0.05, 2, 3} is reached as {1, 2, 1}. Negative values fall under 0.1 as well, so -2 becomes 1.
INSTANTIATE_TEST_SUITE_P(LevelTransformTransitions, TargetScaleTest,
                         ::testing::Values(ScaleCase{"zero", {0, 0, 0}, {1, 1, 1}},
                                           ScaleCase{"tiny x", {0.05f, 2, 3}, {1, 2, 1}},
                                           ScaleCase{"tiny y", {2, 0.09f, 5}, {2, 1, 1}},
                                           ScaleCase{"a tenth is kept", {0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 1}},
                                           ScaleCase{"negative", {-2, 3, 3}, {1, 3, 1}}));

struct ThresholdCase {
  const char* label;
  Vec3 offset;  // of the root from the target, in position or in scale
  bool inScale;
  bool toDefault;
  bool doneAtOnce;
};

void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.label; }

class ThresholdTest : public LargeTransitionTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, AGlideCloseEnoughEndsInTheFrameItStarts) {
  // The glide takes this scale as it stands, with x and y above 0.1 and z at 1, so the offset
  // added below is the whole difference from the target.
  const LevelTransform target = Framing({1, 2, 0}, 0.001f, {2, 2, 1});
  Transform& transform = root.transform();
  transform.localPosition = target.LocalPosition;
  transform.localScale = target.LocalScale;
  if (GetParam().inScale)
    transform.localScale = transform.localScale + GetParam().offset;
  else
    transform.localPosition = transform.localPosition + GetParam().offset;
  const Vec3 before = Position();
  Start(target, false, GetParam().toDefault);
  EXPECT_EQ(calls, GetParam().doneAtOnce ? 1 : 0);
  EXPECT_EQ(glide.InTransition(), !GetParam().doneAtOnce);
  // Ending doesn't snap to the target: the root keeps the offset it had.
  if (GetParam().doneAtOnce) {
    EXPECT_TRUE(NearTight(Position(), before));
  }
}

// Distance is measured in a straight line, not per axis: 0.15 on both x and y is sqrt(0.045) =
// 0.212 away, beyond the 0.2 limit. The default framing is stricter, so 0.15 on one axis still
// glides there.
INSTANTIATE_TEST_SUITE_P(
    LevelTransformTransitions, ThresholdTest,
    ::testing::Values(ThresholdCase{"path framing, 0.19 away", {0.19f, 0, 0}, false, false, true},
                      ThresholdCase{"path framing, 0.21 away", {0.15f, 0.15f, 0}, false, false, false},
                      ThresholdCase{"path framing, scale 0.19 off", {0, 0.19f, 0}, true, false, true},
                      ThresholdCase{"path framing, scale 0.25 off", {0.25f, 0, 0}, true, false, false},
                      ThresholdCase{"default framing, 0.019 away", {0, 0.019f, 0}, false, true, true},
                      ThresholdCase{"default framing, 0.15 away", {0.15f, 0, 0}, false, true, false},
                      ThresholdCase{"default framing, scale 0.05 off", {0.05f, 0, 0}, true, true, false}));

struct StopCase {
  const char* label;
  bool toDefault;
  int frames;          // until the callback
  float distanceLeft;  // the glide halves the distance from 1 each step and does not snap
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.label; }

class StopPointTest : public LargeTransitionTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopPointTest, StopsAtTheFirstStepWithinItsThreshold) {
  Start(Framing({1, 0, 0}, 0.5f), false, GetParam().toDefault);
  int frames = 0;
  while (calls == 0 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, GetParam().frames);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(glide.InTransition());
  EXPECT_NEAR(1 - Position().x, GetParam().distanceLeft, 1e-5f);
  // Further frames show that the callback isn't repeated and the root isn't pulled closer.
  Frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(1 - Position().x, GetParam().distanceLeft, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(LevelTransformTransitions, StopPointTest,
                         ::testing::Values(StopCase{"path framing within 0.2", false, 3, 0.125f},
                                           StopCase{"default framing within 0.02", true, 6, 0.015625f}));

TEST_F(LargeTransitionTest, ANewGlideDropsTheCallbackOfTheOneItReplaces) {
  int firstCalls = 0;
  // Left alone, this glide would call back within six frames.
  glide.StartTransition(root.transform(), Framing({10, 0, 0}, 0.5f), Counting(firstCalls), false, false);
  Frames(2);
  // The old glide has brought the root to 8.75 by now. The new one reaches -1 in its first step
  // and calls back on the next frame.
  Start(Framing({-1, 0, 0}, 1));
  EXPECT_TRUE(glide.InTransition());
  Frame();
  EXPECT_EQ(calls, 1);
  // Far longer than the old glide needed, so a callback still pending would show up.
  Frames(120);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(NearTight(Position(), {-1, 0, 0}));
}

TEST_F(LargeTransitionTest, ANewGlideReplacesOneStillWaitingToStart) {
  int firstCalls = 0;
  glide.StartTransition(root.transform(), Framing({10, 0, 0}, 1), Counting(firstCalls), true, false);
  Frames(10);
  Start(Framing({-1, 0, 0}, 0.5f));
  int frames = 0;
  while (calls == 0 && frames < 100) {
    Frame();
    ++frames;
  }
  // Outlasts the 20 frames left of the first glide's wait; were it still pending, it would now
  // carry the root to 10 and call back.
  Frames(60);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(calls, 1);
  // The glide stops at -0.875, which is 0.125 short, so the check allows the path threshold of 0.2
  // instead of the tight tolerance.
  EXPECT_TRUE(Near(Position(), {-1, 0, 0}, 0.2f));
}

TEST_F(LargeTransitionTest, AGlideWithoutCallbackEndsQuietly) {
  glide.StartTransition(root.transform(), Framing({3, 0, 0}, 1), nullptr, false, false);
  // Speed 1 has already put the root at 3; this frame finds it there and ends the glide with no
  // function to call.
  Frame();
  EXPECT_FALSE(glide.InTransition());
  EXPECT_TRUE(NearTight(Position(), {3, 0, 0}));
}

}  // namespace
}  // namespace pb
