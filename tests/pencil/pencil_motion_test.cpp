// The pencil's motion components, each on a small hierarchy of its own, driven frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_configs.h"
#include "levels/large_levels_service.h"
#include "levels/level_sequence.h"
#include "pencil/main_pencil_transitions_controller.h"
#include "pencil/move_up_down_pencil_transitions_controller.h"
#include "pencil/pencil_in_path_behaviour.h"
#include "pencil/pencil_move_up_down_behaviour.h"
#include "pencil/pencil_position_controller.h"
#include "pencil/rotate_in_moving_controller.h"
#include "platform/animation/animation_clip.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/preferences_store.h"
#include "tests/support/vector_assertions.h"

namespace pb {
namespace {

// A quaternion stores half the angle, hence 360 and not 180 in the conversion: 90 degrees gives a
// half angle of pi/4 and the rotation (0, 0, 0.707, 0.707).
Quaternion AboutZ(float degrees) {
  const float half = degrees * std::numbers::pi_v<float> / 360.0f;
  return {0, 0, std::sin(half), std::cos(half)};
}

// The turn about z, in degrees, of a rotation about z.
float DegreesAboutZ(Quaternion q) { return 2 * std::atan2(q.z, q.w) * 180 / std::numbers::pi_v<float>; }

// Each test gets its own engine, so objects and components never carry over. Time passes only
// through `Frame`, which makes the frame counts below exact.
class MotionTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  GameObject& Object(std::string name) { return engine.activeScene().CreateObject(std::move(name)); }

  Engine engine;
};

// ---- Flying the rig ----

class MainPencilTransitionsTest : public MotionTest {
 protected:
  static constexpr float kAspect = 0.5f;
  // With the aspect of 0.5 this is (7, -14, 0). The x part depends on the aspect handed to the
  // component, so both must come from the same constant.
  static constexpr Vec3 kOffScreen{kAspect * 12 + 1, -14, 0};

  Vec3& At() { return rig.transform().localPosition; }
  // The number of frames after the start until the glide has ended; -1 when it goes on past `budget`.
  int FramesUntilArrived(int budget = 600) {
    // The state is asked before the frame is stepped, so a glide that has already ended answers 0,
    // which the immediate move relies on.
    for (int frame = 0; frame <= budget; ++frame) {
      if (!flight.InTransition()) return frame;
      Frame();
    }
    return -1;
  }

  // Declared before `flight`, because members are initialised in order and the component is added
  // to this object.
  GameObject& rig = Object("rig");
  MainPencilTransitionsController& flight = rig.AddComponent<MainPencilTransitionsController>(kAspect);
};

struct GlideCase {
  const char* label;
  float factor;
  float firstStepShare;  // of the way covered at once, when the glide starts
  // The starting call makes the first move itself, and the step after the arrival ends the glide.
  // So n moves take n frames: a whole-way glide moves once at the start and ends in frame 1.
  int framesToArrive;    // -1: never
};

// GoogleTest finds this overload through the type's namespace and prints the label for a
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const GlideCase& c, std::ostream* out) { *out << c.label; }

// Adding the parameter interface to the plain fixture lets `TEST_F` and `TEST_P` tests share the
// same rig and helpers.
class MainPencilGlideTest : public MainPencilTransitionsTest,
                            public ::testing::WithParamInterface<GlideCase> {};

TEST_P(MainPencilGlideTest, CoversTheClampedFactorOfTheWayEachFrameAndSnapsWithinAHundredthOfAUnit) {
  // The difference is (4, 3, 0), a distance of exactly 5, which keeps the remainders easy to
  // follow. At a factor of 0.3 the first step lands on (0.2, 2.9, 0).
  const Vec3 start{-1, 2, 0}, target{3, 5, 0};  // 5 apart
  At() = start;
  flight.MoveInFirstPoint(target, GetParam().factor);
  EXPECT_TRUE(flight.InTransition());
  EXPECT_TRUE(Near(At(), Lerp(start, target, GetParam().firstStepShare)));
  EXPECT_EQ(FramesUntilArrived(), GetParam().framesToArrive);
  // A factor clamped to zero has no arrival to check. The rig must then still stand on its start
  // after the whole budget of frames.
  if (GetParam().framesToArrive >= 0)
    EXPECT_EQ(At(), target) << "the glide ends exactly on its target";
  else
    EXPECT_EQ(At(), start);
}

INSTANTIATE_TEST_SUITE_P(MainPencilTransitions, MainPencilGlideTest,
                         ::testing::Values(
                             // 5 × 0.7^13 ≈ 0.048 is the first remainder within 0.05.
                             GlideCase{"ThirtyPercent", 0.3f, 0.3f, 13},
                             GlideCase{"WholeWay", 1, 1, 1},  // reached at once, ended on the next step
                             GlideCase{"ClampedToOne", 5, 1, 1},
                             GlideCase{"ClampedToZero", -1, 0, -1}));  // never moves, never ends

struct OffScreenCase {
  const char* label;
  float speed;
  bool immediately;
  // The share grows with the speed, 0.05 for speed one and 0.1 for speed two; an immediate move
  // covers the whole way whatever the speed.
  float firstStepShare;
};

void PrintTo(const OffScreenCase& c, std::ostream* out) { *out << c.label; }

class MainPencilOffScreenTest : public MainPencilTransitionsTest,
                                public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(MainPencilOffScreenTest, LeavesPastTheRightEdgeAtAScaledSpeedOrAtOnce) {
  // Starting from the origin makes the target itself the whole way, so a share is a plain
  // multiple: at speed one the first step reaches (0.35, -0.7, 0).
  At() = {};
  flight.MoveOutOfScreen(GetParam().speed, GetParam().immediately);
  EXPECT_TRUE(Near(At(), kOffScreen * GetParam().firstStepShare));
  EXPECT_EQ(flight.InTransition(), !GetParam().immediately);
  // Only the arrival within the budget matters here, not its frame; the immediate case answers 0
  // as it never enters a transition.
  EXPECT_GE(FramesUntilArrived(), 0);
  EXPECT_EQ(At(), kOffScreen);
}

INSTANTIATE_TEST_SUITE_P(MainPencilTransitions, MainPencilOffScreenTest,
                         ::testing::Values(OffScreenCase{"Immediately", 1, true, 1},
                                           OffScreenCase{"SpeedOne", 1, false, 0.05f},
                                           OffScreenCase{"SpeedTwo", 2, false, 0.1f}));

TEST_F(MainPencilTransitionsTest, AnImmediateMoveCancelsTheGlideAndLeavesItsTransitionUntilTheNextGlideEnds) {
  // The small factor keeps this glide unfinished after two frames, so the immediate move really
  // interrupts it. If it survived, the 120 frames below would bring the rig back to (3, 4, 0).
  flight.MoveInFirstPoint({3, 4, 0}, 0.1f);
  Frames(2);
  flight.MoveOutOfScreen(1, true);
  EXPECT_EQ(At(), kOffScreen);
  Frames(120);
  EXPECT_EQ(At(), kOffScreen) << "the cancelled glide no longer pulls the rig";
  // The flag says that no glide has ended since, not that the rig is moving. Code that waits for
  // it after an immediate move would wait until another glide runs to its end.
  EXPECT_TRUE(flight.InTransition());

  // A factor of one reaches the target in the call, and the following frame ends the glide and
  // clears the flag left over from the cancelled one.
  flight.StartTransitions({1, 1, 0}, 1);
  EXPECT_EQ(FramesUntilArrived(), 1);
  EXPECT_EQ(At(), (Vec3{1, 1, 0}));
}

TEST_F(MainPencilTransitionsTest, ANewGlideReplacesTheRunningOne) {
  // After the call and three frames the rig has made four moves and stands at x = 10 × (1 -
  // 0.9^4), about 3.44, well on its way when the second target arrives.
  flight.MoveInFirstPoint({10, 0, 0}, 0.1f);
  Frames(3);
  flight.MoveInFirstPoint({0, -6, 0}, 0.3f);
  ASSERT_GE(FramesUntilArrived(), 0);
  // Extra frames after the arrival would expose a first glide that still runs, since it would drag
  // the rig towards x = 10 again.
  Frames(30);
  EXPECT_EQ(At(), (Vec3{0, -6, 0}));
  EXPECT_FALSE(flight.InTransition());
}

// ---- Following the path and easing into the start pose ----

class PencilPositionTest : public MotionTest {
 protected:
  // The constructor body runs after all the members below exist, so the follower can be given both
  // level services here and hear events from either.
  PencilPositionTest() { follower.Construct(classic, large); }

  // Speed and level multiplier are separate factors whose product drives the path: 2 and 1.5
  // advance it by 3 units of animation time per second.
  BasePathItem& Path(float speed, float levelSpeedMultiplier = 1) {
    auto& path = Object("path").AddComponent<BasePathItem>();
    path._speed = speed;
    path.LevelSpeedMultiplier = levelSpeedMultiplier;
    return path;
  }
  Transform& Pose() { return pencil.transform(); }

  PreferencesStore preferences;
  RemoteConfigsService remote;
  LevelSequence sequence;
  LargeLevelsConfigs largeConfigs;
  Container container;
  // The service takes references to the members above it, so those must be declared, and thereby
  // constructed, before it.
  ClassicLevelService classic{container, remote, sequence, preferences};
  LargeLevelsService large{largeConfigs, container, remote};
  GameObject& pencil = Object("Pencil");
  PencilPositionController& follower = pencil.AddComponent<PencilPositionController>();
};

TEST_F(PencilPositionTest, EachStepAdvancesByTheFixedStepTimesThePathsSpeedAndLiftingKeepsTheProgress) {
  // Each step is then 0.02 × 2 × 1.5 = 0.06, and three make 0.18. Steps by the frame time would
  // make 0.15 and fail the check.
  engine.time().fixedDeltaTime = 0.02f;  // unlike the frame's 1/60 s: the step must be the fixed one
  BasePathItem& path = Path(2, 1.5f);
  classic.OnStartPath.Raise(path);
  for (int i = 0; i < 3; ++i) follower.MoveByPath();
  EXPECT_NEAR(path.SegmentTime(), 3 * 0.02f * 3, 1e-5);
  EXPECT_NEAR(follower.CurrentSegmentTime, 0.18f, 1e-5);

  Frames(30);  // the finger is up: no steps
  follower.MoveByPath();
  EXPECT_NEAR(path.SegmentTime(), 0.24f, 1e-5) << "the next held frame continues where it stopped";
}

TEST_F(PencilPositionTest, ProgressFollowsThePathsCurveAndEitherLevelModesPathStartRestartsIt) {
  BasePathItem& first = Path(6);
  // Five steps bring the animation time to 0.5, and the curve halves it to a progress of 0.25. The
  // two must stay distinct: the steps add to the time, and the path receives the progress.
  first.ProgressCurve = {{0, 0}, {1, 0.5f}};  // progress runs at half the animation time
  classic.OnStartPath.Raise(first);
  for (int i = 0; i < 5; ++i) follower.MoveByPath();
  EXPECT_NEAR(first.SegmentTime(), 0.25f, 1e-5);

  BasePathItem& second = Path(6);
  // The event comes from the other service than before, so this also shows that a start in one
  // mode replaces a path started in the other.
  large.OnStartPath.Raise(second);
  follower.MoveByPath();
  EXPECT_NEAR(second.SegmentTime(), 0.1f, 1e-5) << "a new path starts from its beginning";
  EXPECT_NEAR(first.SegmentTime(), 0.25f, 1e-5) << "the earlier path is left alone";
}

TEST_F(PencilPositionTest, WithoutAStartedPathAStepDoesNothing) {
  // No path has been started yet, so this step must get by without one.
  follower.MoveByPath();
  BasePathItem& path = Path(6);
  classic.OnStartPath.Raise(path);
  // The reset makes the follower let go of the path, so the next step must not touch an item whose
  // level is being removed.
  classic.OnResetDataBetweenLevels.Raise();  // the level's paths are going
  follower.MoveByPath();
  EXPECT_EQ(path.SegmentTime(), 0.0f);
}

TEST_F(PencilPositionTest, EasesPositionRotationAndScaleByTheFactorAndEndsExactlyOnThePose) {
  const PencilTransitionData pose{{2, 0, 0}, AboutZ(90), {3, 3, 3}};
  // The first step happens inside the call, so half of every part is covered before a frame runs:
  // position 1 of 2, 45 of 90 degrees, and scale 2 on the way from 1 to 3.
  follower.MoveInFirstState(pose, 0.5f);
  EXPECT_TRUE(follower.InTransition());
  EXPECT_TRUE(Near(Pose().localPosition, {1, 0, 0}));
  EXPECT_NEAR(DegreesAboutZ(Pose().localRotation), 45, 1e-3) << "half-way blend of the two rotations";
  EXPECT_TRUE(Near(Pose().localScale, {2, 2, 2}));

  int frames = 0;
  for (; frames < 100 && follower.InTransition(); ++frames) Frame();
  EXPECT_FALSE(follower.InTransition());
  // Exact comparison is intended: approaching by a share never quite arrives, so the last step has
  // to assign the pose itself.
  EXPECT_EQ(Pose().localPosition, pose.Position);
  EXPECT_EQ(Pose().localRotation, pose.Rotation);
  EXPECT_EQ(Pose().localScale, pose.Scale);
}

struct PoseCase {
  const char* label;
  PencilTransitionData pose;
  // Kept apart from the pose because the two can differ: a scale of zero in the pose is reached as
  // one.
  Vec3 reachedScale;
  bool atOnce;  // arrives on the first step
};

void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.label; }

class PencilPoseTest : public PencilPositionTest, public ::testing::WithParamInterface<PoseCase> {};

// The scale has no say in when the easing ends. With only the scale differing, the first step
// already counts as arrival and sets the full scale of 4, although the factor is 0.2.
TEST_P(PencilPoseTest, ArrivesByPositionAndRotationOnly) {
  follower.MoveInFirstState(GetParam().pose, 0.2f);
  EXPECT_EQ(follower.InTransition(), !GetParam().atOnce);
  for (int i = 0; i < 200 && follower.InTransition(); ++i) Frame();
  EXPECT_FALSE(follower.InTransition());
  EXPECT_EQ(Pose().localScale, GetParam().reachedScale);
  EXPECT_EQ(Pose().localPosition, GetParam().pose.Position);
}

INSTANTIATE_TEST_SUITE_P(
    PencilPosition, PencilPoseTest,
    ::testing::Values(PoseCase{"ZeroScaleMeansOne", {{1, 1, 0}, {}, {0, 0, 0}}, {1, 1, 1}, false},
                      PoseCase{"OnlyTheScaleDiffers", {{}, {}, {4, 4, 4}}, {4, 4, 4}, true},
                      // The same rotation written with the opposite sign is already reached.
                      PoseCase{"RotationOfOppositeSign", {{}, {0, 0, 0, -1}, {1, 1, 1}}, {1, 1, 1}, true}));

struct ResetCase {
  const char* label;
  bool large;
  bool betweenLevels;
};

void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.label; }

class PencilPoseResetTest : public PencilPositionTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(PencilPoseResetTest, StopsTheEasingWhereItIsAndClearsTheTransition) {
  // Four moves at 0.1 leave the pencil near x = 2.75 of 8, far from arrival, so the transition can
  // only end through the reset.
  follower.MoveInFirstState({{8, 0, 0}, AboutZ(60), {2, 2, 2}}, 0.1f);
  Frames(3);
  ASSERT_TRUE(follower.InTransition());
  // The cast gives both arms of the conditional a common type; the two services are different
  // classes and could not be combined without it.
  ILevelService& service = GetParam().large ? static_cast<ILevelService&>(large) : classic;
  (GetParam().betweenLevels ? service.OnResetDataBetweenLevels : service.OnResetDataBetweenPath).Raise();
  EXPECT_FALSE(follower.InTransition());
  const Vec3 position = Pose().localPosition, scale = Pose().localScale;
  const Quaternion rotation = Pose().localRotation;
  // Were the easing merely hidden behind a cleared flag, these frames would move the pose away
  // from the values captured right after the reset.
  Frames(30);
  EXPECT_EQ(Pose().localPosition, position);
  EXPECT_EQ(Pose().localRotation, rotation);
  EXPECT_EQ(Pose().localScale, scale);
  EXPECT_FALSE(follower.InTransition());
}

INSTANTIATE_TEST_SUITE_P(PencilPosition, PencilPoseResetTest,
                         ::testing::Values(ResetCase{"ClassicBetweenPaths", false, false},
                                           ResetCase{"ClassicBetweenLevels", false, true},
                                           ResetCase{"LargeBetweenPaths", true, false},
                                           ResetCase{"LargeBetweenLevels", true, true}));

// ---- Lowering and lifting ----

// A pencil turned by -90° carries the part that is lowered and lifted; the lift direction comes from a
// separate unturned object, so the lifted point is world right expressed in the turned part's axes.
class MoveUpDownTest : public MotionTest {
 protected:
  static constexpr Vec3 kWhenHold{0.5f, 0, 0};
  static constexpr Vec3 kLifted{0, 1, 0};  // world right, seen from axes turned by -90°

  // A local position, so it is measured in the holder's turned axes. World positions are read
  // through `Position()` where a test needs them.
  Vec3& At() { return moved.transform().localPosition; }
  // Holds (or not) for one frame, as the pencil controllers do, and answers whether drawing could
  // happen in that frame: they ask right after passing the finger on.
  bool HeldFrame() {
    // The question follows the call and precedes the frame, because a new touch must block drawing
    // before any step has moved the pencil.
    upDown.OnHolding();
    const bool draws = !upDown.InTransition();
    Frame();
    return draws;
  }
  void ReleasedFrame() {
    upDown.OnFingerUp();
    Frame();
  }

  // Returning the object lets the turn happen inside a member initialiser, before the component is
  // added further down.
  static GameObject& Turned(GameObject& object, float degrees) {
    object.transform().localRotation = AboutZ(degrees);
    return object;
  }

  GameObject& liftDirection = Object("liftDirection");
  GameObject& holder = Turned(Object("pencil"), -90);  // turned before the component's first step
  GameObject& moved = holder.CreateChild("moveUpDown");
  MoveUpDownPencilTransitionsController& upDown = moved.AddComponent<MoveUpDownPencilTransitionsController>(
      moved.transform(), liftDirection.transform(), kWhenHold);
};

TEST_F(MoveUpDownTest, LiftsFromTheStartAlongTheLiftDirectionAndScalesUp) {
  EXPECT_TRUE(upDown.InTransition()) << "the first step runs as the component is created";
  // Position and scale approach at different shares, 0.2 and 0.4 per step, so after one step the
  // lift is at 0.2 and the scale at 1.04.
  EXPECT_TRUE(Near(At(), kLifted * 0.2f));
  EXPECT_TRUE(Near(moved.transform().localScale, Vec3{1, 1, 1} + Vec3{0.1f, 0.1f, 0.1f} * 0.4f));
  Frames(60);
  EXPECT_TRUE(Near(At(), kLifted));
  // The scale moves only along with the position, which snaps after eleven moves (0.8^11 < 0.1).
  const float scale = 1.1f - 0.1f * std::pow(0.6f, 11.0f);
  // The expected scale is about 1.0996 and not 1.1. The tight tolerance matters, since it tells a
  // scale that stopped with the position from one that went on to its full value.
  EXPECT_TRUE(Near(moved.transform().localScale, {scale, scale, scale}, 1e-5f));
  EXPECT_TRUE(Near(moved.transform().Position(), {1, 0, 0})) << "lifted towards world right";
  EXPECT_FALSE(upDown.InTransition());
}

TEST_F(MoveUpDownTest, HoldingBlocksDrawingAtOnceAndUntilTheStepAfterTheLoweredPencilArrives) {
  Frames(60);
  ASSERT_FALSE(upDown.InTransition());
  // Taken before the touch, as the next check needs the point from which the lowering sets off.
  const Vec3 lifted = At();
  EXPECT_FALSE(HeldFrame()) << "blocked in the very frame the finger comes down";
  EXPECT_TRUE(Near(At(), Lerp(lifted, kWhenHold, 0.4f)));
  // From about 1.1 away, 0.6^4 × 1.1 ≈ 0.14 is the last remainder beyond 0.1: four more moves, then the
  // snap, then one blocked frame while the pencil rests.
  int blockedFrames = 1;
  while (!HeldFrame() && blockedFrames < 60) ++blockedFrames;
  // The touch above counts as the first blocked frame, then come four moves, the snap and the
  // resting frame: 1 + 4 + 1 + 1 = 7.
  EXPECT_EQ(blockedFrames, 7);
  EXPECT_EQ(At(), kWhenHold);
  EXPECT_TRUE(Near(moved.transform().localScale, {1, 1, 1}, 0.01f));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(HeldFrame()) << "a held, lowered pencil no longer blocks";
}

TEST_F(MoveUpDownTest, ReleasingWhileLoweringCompletesTheLoweringFirst) {
  Frames(60);
  HeldFrame();
  ReleasedFrame();
  // These two checks make sure the release falls into the middle of the lowering; otherwise the
  // loop below would have nothing to prove.
  ASSERT_TRUE(upDown.InTransition());
  ASSERT_NE(At(), kWhenHold);
  int frames = 0;
  while (At() != kWhenHold && frames < 60) {
    // Measured before every released frame, so a single step back towards the lifted point fails
    // at once. The limit of 60 keeps a stuck pencil from looping forever, and the check after the
    // loop reports it.
    const float before = Distance(At(), kWhenHold);
    ReleasedFrame();
    ASSERT_LT(Distance(At(), kWhenHold), before) << "the lowering goes on although the finger is up";
    ++frames;
  }
  ASSERT_EQ(At(), kWhenHold);
  // No finger call is needed any more: the last release still stands, and the lift starts by
  // itself once the lowering is complete.
  Frames(60);
  EXPECT_TRUE(Near(At(), kLifted)) << "then the pencil lifts";
}

TEST_F(MoveUpDownTest, APinnedPencilStaysDownAfterRelease) {
  upDown.DontMoveUpPencil = true;
  for (int i = 0; i < 30; ++i) HeldFrame();
  ASSERT_EQ(At(), kWhenHold);
  for (int i = 0; i < 30; ++i) ReleasedFrame();
  // With the pin set, a release does not clear the holding state, and that state is what keeps the
  // pencil at its lowered point.
  EXPECT_TRUE(upDown.IsHolding);
  EXPECT_EQ(At(), kWhenHold);
  EXPECT_FALSE(upDown.InTransition());
}

TEST_F(MoveUpDownTest, TheLiftFollowsTheLiftDirectionWhileLifted) {
  Frames(60);
  // World up, seen from axes turned by -90 degrees, is (-1, 0, 0). The resting pencil has to leave
  // (0, 1, 0) for it, so the target is worked out anew while lifted and not just once.
  liftDirection.transform().localRotation = AboutZ(90);  // its right axis now points up
  Frame();
  EXPECT_TRUE(upDown.InTransition());
  Frames(60);
  EXPECT_TRUE(Near(At(), {-1, 0, 0}));
  EXPECT_TRUE(Near(moved.transform().Position(), {0, 1, 0}));
}

// ---- Tilting ----

// Each tilt clip writes its sample time into its object's x, so the objects show the times.
class RotateInMovingTest : public MotionTest {
 protected:
  // The curve maps time to the same value, so a sampled x of 0.7 means the clip was sampled at
  // 0.7. Both clips write the same property, which is why each needs an object of its own.
  static AnimationClip TimeClip(const char* name) {
    AnimationClip clip(name);
    clip.SetCurve("localPosition.x", AnimationCurve::Linear({{0, 0}, {1, 1}}));
    return clip;
  }
  float HorizontalTime() const { return horizontal.transform().localPosition.x; }
  float VerticalTime() const { return vertical.transform().localPosition.x; }

  GameObject& pencil = Object("pencil");
  GameObject& horizontal = pencil.CreateChild("horizontal");
  GameObject& vertical = pencil.CreateChild("vertical");
  RotateInMovingController& tilt =
      pencil.AddComponent<RotateInMovingController>(TimeClip("h"), horizontal, TimeClip("v"), vertical);
};

TEST_F(RotateInMovingTest, OneMoveTurnsTheDirectionByItsShareAndTheTimesHalfWay) {
  tilt.RotateWhileHolding({5, 0});  // normalised first: only the direction counts
  // dir = (0.07, 0); h = |(0, -1) - dir| / 2; v = |(1, 0) - dir| / 2; each time goes half-way from 0.5.
  const float h = std::sqrt(1 + 0.07f * 0.07f) / 2, v = 0.93f / 2;
  // In numbers, h is about 0.5012 and v is 0.465, so the times move from 0.5 to about 0.5006 and
  // 0.4825. One move barely tilts the pencil, which smooths out a jittery finger.
  EXPECT_NEAR(HorizontalTime(), 0.5f + (h - 0.5f) / 2, 1e-5);
  EXPECT_NEAR(VerticalTime(), 0.5f + (v - 0.5f) / 2, 1e-5);
}

struct TiltCase {
  const char* label;
  float turnDegrees;  // of the component's object
  Vec2 move;
  // Each time is half the distance from the smoothed direction to a reference axis, so it stays
  // within 0 and 1: moving left is 2 away from right and gives a vertical time of 1.
  float horizontalTime, verticalTime;  // reached under steady motion
};

void PrintTo(const TiltCase& c, std::ostream* out) { *out << c.label; }

class RotateInMovingDirectionTest : public RotateInMovingTest,
                                    public ::testing::WithParamInterface<TiltCase> {};

TEST_P(RotateInMovingDirectionTest, SteadyMotionSettlesByItsDirectionAgainstTheWorldAxes) {
  pencil.transform().localRotation = AboutZ(GetParam().turnDegrees);
  // Each move leaves 0.93 of the old direction, and 0.93^400 is practically nothing, so the
  // starting values no longer show in the result.
  for (int i = 0; i < 400; ++i) tilt.RotateWhileHolding(GetParam().move);
  EXPECT_NEAR(HorizontalTime(), GetParam().horizontalTime, 1e-3);
  EXPECT_NEAR(VerticalTime(), GetParam().verticalTime, 1e-3);
}

// Two unit directions at right angles are the root of two apart, and half of that is the time such
// a pair yields.
constexpr float kHalfRootTwo = std::numbers::sqrt2_v<float> / 2;

INSTANTIATE_TEST_SUITE_P(RotateInMoving, RotateInMovingDirectionTest,
                         ::testing::Values(TiltCase{"Right", 0, {0.3f, 0}, kHalfRootTwo, 0},
                                           TiltCase{"Left", 0, {-2, 0}, kHalfRootTwo, 1},
                                           TiltCase{"Up", 0, {0, 1}, 1, kHalfRootTwo},
                                           TiltCase{"Down", 0, {0, -1}, 0, kHalfRootTwo},
                                           // turned a quarter: up is world left, right is world up
                                           TiltCase{"RightWhenTurned", 90, {1, 0}, 0, kHalfRootTwo}));

TEST_F(RotateInMovingTest, WithoutDrawingMotionTheTiltRelaxesEveryFrameUntilTheNextMove) {
  for (int i = 0; i < 60; ++i) tilt.RotateWhileHolding({0, 1});
  const float tilted = HorizontalTime();
  // Moves alone drive the tilt while drawing. Frames passing between them must not start the
  // relaxing, hence the exact comparison.
  Frames(30);
  EXPECT_EQ(HorizontalTime(), tilted) << "while drawing, frames alone change nothing";

  // Relaxing has to be switched on by this call. It then runs in every frame and brings both times
  // back to the neutral 0.5.
  tilt.ResetData();
  Frames(600);
  EXPECT_NEAR(HorizontalTime(), 0.5f, 1e-3);
  EXPECT_NEAR(VerticalTime(), 0.5f, 1e-3);

  // A zero vector has no length to divide by, so normalising it blindly would turn the sample
  // times into NaN, and later blends could never recover from that.
  tilt.RotateWhileHolding({0, 0});  // a standing pencil: no direction, and no longer relaxing
  EXPECT_FALSE(std::isnan(HorizontalTime()));
  const float held = HorizontalTime();
  for (int i = 0; i < 60; ++i) tilt.RotateWhileHolding({0, 1});
  Frames(30);
  // Upward moves pull the horizontal time towards 1. It still stands above the earlier value after
  // 30 frames, as the moves have ended the relaxing.
  EXPECT_GT(HorizontalTime(), held);
}

// ---- The animation-driven lift and the curve-driven pose ----

TEST_F(MotionTest, TheAnimationEventLiftGlidesToEitherPointAndEachEventReplacesTheLast) {
  GameObject& pencil = Object("pencil");
  // The first point is the one for holding, the second the lifted one. The text passed with each
  // event plays no part in choosing between them.
  auto& lift = pencil.AddComponent<PencilMoveUpDownBehaviour>(Vec3{0, 0, 0}, Vec3{2, 0, 0});
  pencil.transform().localPosition = {2, 0, 0};
  lift.OnHolding("ignored");
  EXPECT_TRUE(Near(pencil.transform().localPosition, {1.2f, 0, 0}));  // 0.4 of the way
  // The frame takes the pencil from 1.2 to 0.72. The release then covers 0.2 of the remaining 1.28
  // in the call itself and reaches 0.976.
  Frame();
  lift.OnFingerUp("");
  EXPECT_TRUE(Near(pencil.transform().localPosition, {0.72f + 1.28f * 0.2f, 0, 0}));  // then 0.2 back
  Frames(60);
  EXPECT_EQ(pencil.transform().localPosition, (Vec3{2, 0, 0})) << "snapped, and no older glide pulls";
}

TEST_F(MotionTest, TheCurvePosePosesTheObjectFromTheLatestStartedPathsTime) {
  auto ramp = [](float to) { return AnimationCurve::Linear({{0, 0}, {1, to}}); };
  GameObject& pencil = Object("pencil");
  // The three groups of x, y and z curves give position, rotation in degrees and scale. At time
  // 0.5 they read (1, 2, 0), (90, 0, 90) and (1, 1.5, 1).
  auto& posed = pencil.AddComponent<PencilInPathBehaviour>(
      std::vector{ramp(2), ramp(4), ramp(0)}, std::vector{ramp(180), ramp(0), ramp(180)},
      std::vector{AnimationCurve::Constant(1), AnimationCurve::Linear({{0, 1}, {1, 2}}),
                  AnimationCurve::Constant(1)});
  auto& first = Object("first").AddComponent<BasePathItem>();
  auto& second = Object("second").AddComponent<BasePathItem>();
  posed.OnNewPathStarted(first);
  // Setting the time is all that is needed: the pose follows in the same call, and no frame is
  // stepped anywhere in this test.
  first.SetSegmentTime(0.5f);
  const Transform& pose = pencil.transform();
  EXPECT_TRUE(Near(pose.localPosition, {1, 2, 0}));
  EXPECT_TRUE(Near(pose.localScale, {1, 1.5f, 1}));
  // 90° about z, then 90° about x: x goes to y, then y to z.
  EXPECT_TRUE(Near(Rotate(pose.localRotation, {1, 0, 0}), {0, 0, 1}));
  // A second axis pins the order of the turns: z is unmoved by the turn about z and goes to -y
  // about x. In the reverse order it would end on x.
  EXPECT_TRUE(Near(Rotate(pose.localRotation, {0, 0, 1}), {0, -1, 0}));

  posed.OnNewPathStarted(second);
  // Had the pencil still listened to the first path, it would now stand at (1.8, 3.6, 0).
  first.SetSegmentTime(0.9f);
  EXPECT_TRUE(Near(pose.localPosition, {1, 2, 0})) << "an earlier path no longer poses the pencil";
  second.SetSegmentTime(0.25f);
  EXPECT_TRUE(Near(pose.localPosition, {0.5f, 1, 0}));
  EXPECT_TRUE(Near(pose.localScale, {1, 1.25f, 1}));
}

}  // namespace
}  // namespace pb
