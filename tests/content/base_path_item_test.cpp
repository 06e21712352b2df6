/*
 * Checks one path of a built level: its time along the line, the positions and speed derived from
 * it, which objects it shows when started, finished or disabled, and whether it was finished in
 * its own colour. Most tests share a fixture that builds a two-path level in an engine, takes the
 * first path and records the times it raises. Tables of cases cover the time limits, colours,
 * transition speeds and progress curves. The curve tests need no level and use a bare item.
 */
#include "content/base_path_item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_builder.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "platform/engine.h"
#include "platform/game_object.h"

#include "tests/support/vector_assertions.h"
namespace pb {
namespace {

constexpr Color kLineColor{0.9f, 0.2f, 0.1f, 1};

// A level at (1, 2, 0) whose first path is a border line 10 long along x with two finish details, and
// whose second path is a colouring path.
SpriteRecord Detail(Vec2 position) {
  SpriteRecord detail;
  detail.image = "detail.png";
  detail.position = position;
  return detail;
}

LevelFile TwoPathLevel() {
  PathRecord line;
  line.name = "line";
  line.isBorder = true;
  line.color = kLineColor;
  line.speed = 2;
  // The points lie on a straight line at equal distances, so a share of the time is the same share
  // of the 10 units. The expected positions below rely on this.
  line.points = {{0, 0}, {10.0f / 3, 0}, {20.0f / 3, 0}, {10, 0}};
  line.toEnableOnFinish = {Detail({1, 1}), Detail({2, 1})};
  PathRecord area;
  area.name = "area";
  area.color = {0, 0.5f, 1, 1};
  area.points = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
  LevelFile level;
  level.id = "two";
  level.paths = {line, area};
  return level;
}

GameObject& BuildTwoPathLevel(Engine& engine) {
  GameObject& root = engine.activeScene().CreateObject("level");
  // Moves the level off the origin so that world and local positions differ: 5 along the line is x
  // = 6 in the world, not 5.
  root.transform().localPosition = {1, 2, 0};
  BuildLevel(root, TwoPathLevel());
  root.GetComponent<LevelData>()->Init(true, 0, false, 1);
  return root;
}

class BasePathItemTest : public ::testing::Test {
 protected:
  BasePathItemTest() {
    // A detail outside the item's own objects, so only the finish list can show or hide it.
    badge.SetActive(false);
    // Joins the finish list by hand, so it has to follow the item's finish and disable steps
    // although it is not under the item.
    line.ToEnableOnFinish.push_back(&badge);
    subscription = line.OnTimeChanged.Subscribe([this](float time) { timesRaised.push_back(time); });
  }

  // Whether the item and every object under it have the given active flag of their own.
  static ::testing::AssertionResult AllBelowAre(BasePathItem& item, bool active) {
    // Collects the names of all objects with the wrong flag, so a failure lists them together. The
    // flag is the object's own, so an inactive parent does not hide a child that was left active.
    std::string others;
    item.gameObject().Visit([&](GameObject& object) {
      if (object.activeSelf() != active) others += " \"" + object.name() + "\"";
    });
    if (others.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not " << (active ? "active:" : "inactive:") << others;
  }

  // The order of these members matters. Each initialiser uses the ones above it: the engine makes
  // the root, and the root leads to the line. On destruction the subscription goes first, before
  // the vector its handler writes to and the engine that holds the line.
  Engine engine;
  GameObject& root = BuildTwoPathLevel(engine);
  GameObject& badge = engine.activeScene().CreateObject("badge");
  // The first child is the path named "line", since TwoPathLevel lists it first.
  BasePathItem& line = *root.children()[0]->GetComponent<BasePathItem>();
  std::vector<float> timesRaised;
  Subscription subscription;
};

struct TimeCase {
  const char* label;
  float written;
  float stored;
  bool finished;
  bool started;  // as a border path
};

// GoogleTest finds this overload by the argument's type and prints the label for a case instead of
// its raw bytes. It has to stay in the same namespace as the type.
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.label; }

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class TimeModelTest : public BasePathItemTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeModelTest, StoresTheClampedTimeAndRaisesIt) {
  line.SetSegmentTime(GetParam().written);
  EXPECT_FLOAT_EQ(line.SegmentTime(), GetParam().stored);
  // Exactly one event for one write, and it carries the clamped time: writing 1.5 raises 0.999.
  EXPECT_EQ(timesRaised, std::vector<float>{GetParam().stored});
  EXPECT_EQ(line.IsFinished(), GetParam().finished);
  EXPECT_EQ(line.IsStarted(), GetParam().started);
}

INSTANTIATE_TEST_SUITE_P(BasePathItem, TimeModelTest,
                         ::testing::Values(TimeCase{"zero", 0, 0, false, false},
                                           TimeCase{"negative", -1, 0, false, false},
                                           TimeCase{"a thousandth", 0.001f, 0.001f, false, true},
                                           TimeCase{"half", 0.5f, 0.5f, false, true},
                                           TimeCase{"exactly 0.99", 0.99f, 0.99f, false, true},
                                           TimeCase{"just above 0.99", 0.9901f, 0.9901f, true, true},
                                           TimeCase{"the cap", 0.999f, 0.999f, true, true},
                                           TimeCase{"one", 1, 0.999f, true, true},
                                           TimeCase{"beyond the end", 1.5f, 0.999f, true, true}));

TEST_F(BasePathItemTest, PositionsAreWorldPointsAtTheTimeShareOfTheLength) {
  EXPECT_FLOAT_EQ(line.PathLength(), 10);
  EXPECT_TRUE(Near(line.StartPos(), {1, 2, 0}));
  EXPECT_TRUE(Near(line.CurrentPos(), {1, 2, 0}));
  // Short of the end point (11, 2, 0): a time never reaches it.
  EXPECT_TRUE(Near(line.FinPos(), {10.99f, 2, 0}));
  line.SetSegmentTime(0.5f);
  // Half of the 10 units is 5, and the level's offset of 1 makes it 6.
  EXPECT_TRUE(Near(line.CurrentPos(), {6, 2, 0}));
}

TEST_F(BasePathItemTest, MoveSetsTheTimeAndReturnsTheNewPosition) {
  // A quarter of 10 is 2.5, plus the offset of 1.
  EXPECT_TRUE(Near(line.Move(0.25f), {3.5f, 2, 0}));
  EXPECT_FLOAT_EQ(line.SegmentTime(), 0.25f);
  // A time of 2 is cut to 0.999, the same share that FinPos uses, so both give x = 1 + 9.99.
  EXPECT_TRUE(Near(line.Move(2), line.FinPos()));
  EXPECT_EQ(timesRaised, (std::vector<float>{0.25f, 0.999f}));
}

struct TrueColorCase {
  const char* label;
  Color own;
  Color finishedWith;
  bool trueColor;
};

void PrintTo(const TrueColorCase& c, std::ostream* out) { *out << c.label; }

class TrueColorTest : public BasePathItemTest, public ::testing::WithParamInterface<TrueColorCase> {};

TEST_P(TrueColorTest, ComparesRedGreenAndBlueOnly) {
  // Replaces the colour the level gave the path, so each case can choose both sides of the
  // comparison.
  line._color = GetParam().own;
  line.OnStarted();
  line.OnFinished(GetParam().finishedWith);
  EXPECT_EQ(line.IsTrueColorCompleted(), GetParam().trueColor);
}

// Alpha is ignored on either side, while a difference of 0.01 in a single channel already fails.
// White and black finishes fail only because the path has another colour: a white path finished in
// white passes.
INSTANTIATE_TEST_SUITE_P(
    BasePathItem, TrueColorTest,
    ::testing::Values(TrueColorCase{"own colour", kLineColor, kLineColor, true},
                      TrueColorCase{"own colour, other alpha", kLineColor, kLineColor.WithAlpha(0.3f), true},
                      TrueColorCase{"translucent own colour, opaque finish", kLineColor.WithAlpha(0.5f),
                                    kLineColor, true},
                      TrueColorCase{"white", kLineColor, Color::White(), false},
                      TrueColorCase{"black", kLineColor, Color::Black(), false},
                      TrueColorCase{"red a shade off", kLineColor, {0.89f, 0.2f, 0.1f, 1}, false},
                      TrueColorCase{"blue a shade off", kLineColor, {0.9f, 0.2f, 0.11f, 1}, false},
                      TrueColorCase{"white path in white", Color::White(), Color::White(), true},
                      TrueColorCase{"black path in black", Color::Black(), Color::Black(), true}));

// The answer belongs to the last finish and is not kept once true, so finishing again in white
// takes it back.
TEST_F(BasePathItemTest, TrueColourFollowsTheLatestFinish) {
  line.OnFinished(kLineColor);
  EXPECT_TRUE(line.IsTrueColorCompleted());
  line.OnFinished(Color::White());  // a restarted stage
  EXPECT_FALSE(line.IsTrueColorCompleted());
}

TEST_F(BasePathItemTest, StartingRewindsAndShowsTheItemAndEverythingUnderIt) {
  // Leaves the item halfway and hidden, so that both the rewind and the showing have something to
  // undo.
  line.SetSegmentTime(0.5f);
  line.SetToDisabledState();
  // Drops the times raised so far, which leaves only the one raised by the start.
  timesRaised.clear();

  line.OnStarted();
  EXPECT_EQ(line.SegmentTime(), 0);
  EXPECT_EQ(timesRaised, std::vector<float>{0});
  EXPECT_TRUE(AllBelowAre(line, true));
  EXPECT_TRUE(line._pathObject->activeInHierarchy());
  // The badge waits for the finish: starting shows what lies under the item, not what is on its
  // finish list.
  EXPECT_FALSE(badge.activeSelf());
}

TEST_F(BasePathItemTest, FinishingHidesThePathAndShowsTheFinishDetails) {
  line.OnStarted();
  line.OnFinished(kLineColor);
  // The item itself has to stay active, because an object under an inactive parent is not active
  // in the hierarchy; only the path object is hidden.
  EXPECT_TRUE(line.gameObject().activeSelf());
  EXPECT_FALSE(line._pathObject->activeSelf());
  for (GameObject* detail : line.ToEnableOnFinish) EXPECT_TRUE(detail->activeInHierarchy()) << detail->name();
}

TEST_F(BasePathItemTest, DisabledStateHidesTheItemAllUnderItAndTheFinishDetails) {
  line.OnStarted();
  line.OnFinished(Color::White());
  line.SetToDisabledState();
  EXPECT_TRUE(AllBelowAre(line, false));
  // Needed besides the check above, which walks only the objects under the item and would miss the
  // badge.
  for (GameObject* detail : line.ToEnableOnFinish) EXPECT_FALSE(detail->activeSelf()) << detail->name();

  // A restarted stage starts the path again; its details wait for the finish.
  line.OnStarted();
  EXPECT_TRUE(line._pathObject->activeInHierarchy());
  EXPECT_FALSE(badge.activeSelf());
}

TEST_F(BasePathItemTest, DisablingOnePathLeavesTheOthersAlone) {
  // Index 1 is the path named "area", the second in the level.
  BasePathItem& area = *root.GetComponentsInChildren<BasePathItem>(true)[1];
  area.OnStarted();
  line.SetToDisabledState();
  EXPECT_TRUE(area.gameObject().activeSelf());
  EXPECT_TRUE(area._pathObject->activeSelf());
}

struct TransitionSpeedCase {
  float authored;
  float used;
};

void PrintTo(const TransitionSpeedCase& c, std::ostream* out) { *out << "authored " << c.authored; }

class PencilTransitionSpeedTest : public BasePathItemTest,
                                  public ::testing::WithParamInterface<TransitionSpeedCase> {};

// An authored 0 stands for "not set" and gives 0.3. Other values are used as they are, and 2 shows
// that they are not capped at 1.
TEST_P(PencilTransitionSpeedTest, ZeroMeansTheDefault) {
  line._pencilTransitionSpeed = GetParam().authored;
  EXPECT_FLOAT_EQ(line.PencilTransitionSpeed(), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(BasePathItem, PencilTransitionSpeedTest,
                         ::testing::Values(TransitionSpeedCase{0, 0.3f}, TransitionSpeedCase{0.7f, 0.7f},
                                           TransitionSpeedCase{2, 2}));

// The product is formed on each read, so a later change to either factor counts: 2 * 1.5 is 3, and
// after the path's own speed changes, 0.5 * 1.5 is 0.75.
TEST_F(BasePathItemTest, SpeedIsThePathSpeedTimesTheLevelMultiplier) {
  EXPECT_FLOAT_EQ(line.Speed(), 2);
  line.LevelSpeedMultiplier = 1.5f;
  EXPECT_FLOAT_EQ(line.Speed(), 3);
  line._speed = 0.5f;
  EXPECT_FLOAT_EQ(line.Speed(), 0.75f);
}

struct ProgressCase {
  const char* label;
  std::vector<ProgressKey> curve;
  float animationTime;
  float progress;
};

void PrintTo(const ProgressCase& c, std::ostream* out) { *out << c.label; }

class ProgressCurveTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressCurveTest, SamplesLinearlyAndHoldsBeyondTheEnds) {
  // Sampling depends only on the curve, so the item needs no game object or engine.
  BasePathItem item;
  item.ProgressCurve = GetParam().curve;
  EXPECT_NEAR(item.SampleProgress(GetParam().animationTime), GetParam().progress, 1e-6f);
}

// Without keys the progress is the time itself, held between 0 and 1.
const std::vector<ProgressKey> kNone;
// The spans differ in length, so the share has to be taken within the span: time 2 is halfway from
// 1 to 3 and gives 0.2 + 0.5 * 0.8 = 0.6.
const std::vector<ProgressKey> kSlowStart{{0, 0}, {1, 0.2f}, {3, 1}};
// Starts and ends away from 0 and 1, to show that times outside the keys hold the curve's own end
// values, 0.1 and 0.9.
const std::vector<ProgressKey> kOffset{{0, 0.1f}, {2, 0.9f}};
// Two neighbouring keys with the same value keep the progress at 0.5 from time 1 to 2. It then
// climbs again and is halfway to 1, at 0.75, at time 2.5.
const std::vector<ProgressKey> kPause{{0, 0}, {1, 0.5f}, {2, 0.5f}, {3, 1}};

INSTANTIATE_TEST_SUITE_P(BasePathItem, ProgressCurveTest,
                         ::testing::Values(ProgressCase{"no curve, before the start", kNone, -1, 0},
                                           ProgressCase{"no curve, start", kNone, 0, 0},
                                           ProgressCase{"no curve, a quarter", kNone, 0.25f, 0.25f},
                                           ProgressCase{"no curve, end", kNone, 1, 1},
                                           ProgressCase{"no curve, beyond the end", kNone, 2, 1},
                                           ProgressCase{"before the first key", kSlowStart, -1, 0},
                                           ProgressCase{"on the first key", kSlowStart, 0, 0},
                                           ProgressCase{"inside the first span", kSlowStart, 0.5f, 0.1f},
                                           ProgressCase{"on a middle key", kSlowStart, 1, 0.2f},
                                           ProgressCase{"inside the second span", kSlowStart, 2, 0.6f},
                                           ProgressCase{"on the last key", kSlowStart, 3, 1},
                                           ProgressCase{"beyond the last key", kSlowStart, 5, 1},
                                           ProgressCase{"held at the first value", kOffset, -0.5f, 0.1f},
                                           ProgressCase{"between offset keys", kOffset, 1, 0.5f},
                                           ProgressCase{"held at the last value", kOffset, 4, 0.9f},
                                           ProgressCase{"inside a pause", kPause, 1.5f, 0.5f},
                                           ProgressCase{"after a pause", kPause, 2.5f, 0.75f}));

}  // namespace
}  // namespace pb
