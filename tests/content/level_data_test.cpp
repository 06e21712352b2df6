/*
 * Builds small levels from strings such as "BCBC", hands them to BuildLevel and checks the
 * LevelData on the resulting scene object. The shared fixture keeps the engine and the level's
 * root; a test calls Build, then Init, then compares the path list, palette, marks or framing.
 * Item and Detail find paths by their place in the hierarchy, while LevelData numbers the paths it
 * lists, so the two indices differ once borders are left out. The framing tests also step the
 * engine frame by frame, because a new framing and its callback can come in different frames.
 */
#include "content/level_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/base_path_item.h"
#include "content/level_builder.h"
#include "content/level_file.h"
#include "content/level_transform_transitions.h"
#include "platform/engine.h"
#include "platform/game_object.h"

#include "tests/support/vector_assertions.h"
namespace pb {
namespace {

// Turns a palette into one line of text for failure messages, with each colour as (r, g, b, a).
std::string Show(const std::vector<Color>& colors) {
  std::ostringstream text;
  for (const Color& c : colors) text << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ") ";
  return text.str();
}

// Its alpha of 0.8 matters: the expected palettes keep this entry as authored, while the colours
// gathered from paths are expected at alpha 1.
constexpr Color kAuthoredColor{0.3f, 0.3f, 0.3f, 0.8f};

// A translucent colour of its own for every path, so a palette entry or a finish tells which path it
// came from and whether its alpha was forced.
Color ColorOf(std::size_t index) { return {0.1f * static_cast<float>(index + 1), 0.5f, 0.25f, 0.5f}; }

// One path per letter, in hierarchy order: 'B' a border path, 'C' a colouring path. Each path has one
// finish detail.
LevelFile LevelOf(std::string_view kinds) {
  LevelFile level;
  level.id = "test";
  level.mainColors = {kAuthoredColor};
  // The index goes into both the name and the colour, so "BC" gives B0 with red 0.1 and C1 with
  // red 0.2.
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    PathRecord path;
    path.name = std::string(1, kinds[i]) + std::to_string(i);
    // Any letter other than 'B' becomes a colouring path here, but the palette check looks for
    // 'C', so a layout string must keep to these two letters.
    path.isBorder = kinds[i] == 'B';
    path.color = ColorOf(i);
    // Four points are an anchor, two controls and an anchor: one curve segment, the shortest path
    // the level format accepts.
    path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // One default record is enough to give the path a detail object, which Detail later reads at
    // position 0.
    path.toEnableOnFinish.resize(1);
    level.paths.push_back(path);
  }
  return level;
}

class LevelDataTest : public ::testing::Test {
 protected:
  // Sets root before building, since Item, Detail and the transform checks go through it. Init is
  // left to the test, which can still change the scene in between. A second call would point root
  // at the new level.
  LevelData& Build(const LevelFile& level) {
    root = &engine.activeScene().CreateObject("level");
    BuildLevel(*root, level);
    return *root->GetComponent<LevelData>();
  }
  // The path items in hierarchy order, whether the level data lists them or not.
  BasePathItem& Item(std::size_t hierarchyIndex) {
    // The argument true takes in inactive objects, so the numbering doesn't shift when a path is
    // switched off. The at() call throws for an index past the last path instead of reading out of
    // bounds.
    return *root->GetComponentsInChildren<BasePathItem>(true).at(hierarchyIndex);
  }
  GameObject& Detail(std::size_t hierarchyIndex) { return *Item(hierarchyIndex).ToEnableOnFinish.at(0); }
  // One fixed step of the engine; the transition tests count 30 of them as half a second.
  void Frame() { engine.Step(FrameTime::kFrameStep); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  Engine engine;
  // Null until Build runs, so no helper that reads it may be called earlier.
  GameObject* root = nullptr;
};

// Expected outcome of Init for one layout, in two kinds of index. For "BCBC" without borders the
// listed paths are hierarchy 1 and 3; the first colour segment is therefore hierarchy index 1, but
// list index 0.
struct LayoutCase {
  const char* label;
  std::string kinds;
  bool includeBorders;
  std::vector<std::size_t> listed;      // hierarchy indices of the entries of BasePathItems
  int firstColorSegment;                // hierarchy index, -1 for none
  int firstColoringItemIndex;           // index into BasePathItems
  std::vector<std::size_t> finalPaths;  // hierarchy indices: the last item, and the last one listed
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// raw bytes of the case.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.label; }

class LevelLayoutTest : public LevelDataTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LevelLayoutTest, InitListsMarksAndGathersThePalette) {
  const LayoutCase& layout = GetParam();
  LevelData& data = Build(LevelOf(layout.kinds));
  data.Init(layout.includeBorders, 0, false, 1);

  std::vector<BasePathItem*> listed;
  // Addresses are compared, so the list must hold the very items of the scene in hierarchy order,
  // not equal copies.
  for (std::size_t index : layout.listed) listed.push_back(&Item(index));
  EXPECT_EQ(data.BasePathItems, listed);
  EXPECT_EQ(data.PathCount(), static_cast<int>(listed.size()));
  // front() needs at least one listed path; a level that ends up with none has a test of its own
  // below.
  EXPECT_EQ(data.GetCurrentPath(), listed.front());
  EXPECT_EQ(data.GetFirstColoringItemIndex(), layout.firstColoringItemIndex);

  // The authored colours come first, then one opaque entry per colouring path in hierarchy order.
  // "BCBC" gives the authored colour, then reds 0.2 and 0.4 at alpha 1; borders add nothing.
  std::vector<Color> palette{kAuthoredColor};
  for (std::size_t i = 0; i < layout.kinds.size(); ++i)
    if (layout.kinds[i] == 'C') palette.push_back(ColorOf(i).WithAlpha(1));
  EXPECT_EQ(data.MainColors, palette) << Show(data.MainColors);

  for (std::size_t i = 0; i < layout.kinds.size(); ++i) {
    SCOPED_TRACE("path " + std::to_string(i));
    BasePathItem& item = Item(i);
    // A firstColorSegment of -1 equals no index, so in a level of borders the mark must be missing
    // from every path.
    EXPECT_EQ(item.isFirstColorSegment, static_cast<int>(i) == layout.firstColorSegment);
    EXPECT_EQ(item.IsFinalPath, std::ranges::count(layout.finalPaths, i) == 1);
    // Removed border paths stay in the scene as they were set up.
    EXPECT_TRUE(item.gameObject().activeSelf());
    // The walk starts at the children because the item's own object is expected to be active,
    // while everything below it must be hidden after Init.
    for (const auto& child : item.gameObject().children())
      child->Visit([](GameObject& below) { EXPECT_FALSE(below.activeSelf()) << below.name(); });
  }
}

// "Borders only" expects -1 for the segment but 0 for the list index: without a colouring path the
// index falls back to 0, so 0 alone doesn't prove that the first listed path is a colouring one.
INSTANTIATE_TEST_SUITE_P(
    LevelData, LevelLayoutTest,
    ::testing::Values(LayoutCase{"border, colour, border, colour", "BCBC", true, {0, 1, 2, 3}, 1, 1, {3}},
                      LayoutCase{"the same without borders", "BCBC", false, {1, 3}, 1, 0, {3}},
                      // The removed border keeps its mark; the last playable path ends the level.
                      LayoutCase{"final path is a removed border", "CBCB", false, {0, 2}, 0, 0, {2, 3}},
                      LayoutCase{"two colours then a removed border", "BCCB", false, {1, 2}, 1, 0, {2, 3}},
                      LayoutCase{"borders only", "BBB", true, {0, 1, 2}, -1, 0, {2}},
                      LayoutCase{"colouring path first", "CBB", true, {0, 1, 2}, 0, 0, {2}},
                      LayoutCase{"colouring after two borders", "BBCB", true, {0, 1, 2, 3}, 2, 2, {3}},
                      LayoutCase{"two colouring paths in a row", "BCCB", true, {0, 1, 2, 3}, 1, 1, {3}},
                      LayoutCase{"a single path", "C", true, {0}, 0, 0, {0}}));

// With both borders removed the list is empty, the current path is null and the colouring index is
// 0. The last border still gets the final mark, because that mark goes by the hierarchy as well as
// by the list.
TEST_F(LevelDataTest, BordersOnlyWithoutBordersLeavesNothingToPlay) {
  LevelData& data = Build(LevelOf("BB"));
  data.Init(false, 0, false, 1);
  EXPECT_EQ(data.PathCount(), 0);
  EXPECT_EQ(data.GetCurrentPath(), nullptr);
  EXPECT_EQ(data.GetFirstColoringItemIndex(), 0);
  EXPECT_TRUE(Item(0).gameObject().activeSelf());
  EXPECT_TRUE(Item(1).IsFinalPath);
  EXPECT_EQ(data.MainColors, std::vector<Color>{kAuthoredColor}) << Show(data.MainColors);
}

TEST_F(LevelDataTest, InitCollectsInactivePathItemsToo) {
  LevelData& data = Build(LevelOf("BCB"));
  // Switched off between Build and Init, so the later check shows that Init both finds the item
  // and activates it again.
  Item(1).gameObject().SetActive(false);
  data.Init(true, 0, false, 1);
  EXPECT_EQ(data.BasePathItems, (std::vector<BasePathItem*>{&Item(0), &Item(1), &Item(2)}));
  EXPECT_TRUE(Item(1).gameObject().activeSelf());
}

// Level speed 2 times remote speed 0.25 gives every path the multiplier 0.5, removed borders
// included. Path 1 has its own speed of 3 and so runs at 1.5.
TEST_F(LevelDataTest, EveryPathRunsAtTheLevelSpeedTimesTheRemoteSpeed) {
  LevelFile level = LevelOf("BCBC");
  level.levelSpeed = 2;
  level.paths[1].speed = 3;
  LevelData& data = Build(level);
  data.Init(false, 0, false, 0.25f);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Item(i).LevelSpeedMultiplier, 0.5f) << "path " << i;
  EXPECT_FLOAT_EQ(Item(1).Speed(), 1.5f);
}

class TransitionKindTest : public LevelDataTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TransitionKindTest, InitAddsTheTransitionOfTheLevelKind) {
  LevelFile level = LevelOf("BC");
  level.largeLevel = GetParam();
  LevelData& data = Build(level);
  data.Init(true, 0, false, 1);
  // Both pointers have the interface type, so they can share a conditional expression and be
  // compared with LevelTransition. The component of the other kind must be absent, not merely
  // unused.
  ILevelTransformTransition* large = root->GetComponent<LargeLevelTransformTransitions>();
  ILevelTransformTransition* classic = root->GetComponent<ClassicLevelTransformTransitions>();
  EXPECT_EQ(data.LevelTransition, GetParam() ? large : classic);
  EXPECT_EQ(GetParam() ? classic : large, nullptr);
  EXPECT_FALSE(data.LevelInTransition());
}

INSTANTIATE_TEST_SUITE_P(LevelData, TransitionKindTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& kind) {
                           return kind.param ? "Large" : "Classic";
                         });

TEST_F(LevelDataTest, InitSetsTheDefaultFramingButKeepsItsSpeed) {
  LevelFile level = LevelOf("C");
  // None of these values equals an expected one except the speed, so the checks tell apart what
  // Init overwrites (position and scale) and what it keeps.
  level.defaultFraming = {.LocalPosition = {5, 5, 5}, .LocalScale = {2, 2, 2}, .Speed = 0.3f};
  LevelData& data = Build(level);
  data.Init(true, 0, false, 1);
  EXPECT_TRUE(Near(data.DefaultLevelTransform.LocalPosition, {0, 1, 0}));
  EXPECT_TRUE(Near(data.DefaultLevelTransform.LocalScale, {0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(data.DefaultLevelTransform.Speed, 0.3f);
}

// Both borders show their finish details and hide their path objects, yet only border 0 counts as
// completed in its true colour: its own colour is black, while border 2 has a colour from ColorOf.
// The current path stays at the first item.
TEST_F(LevelDataTest, StartingWithTheFirstColouringPathShowsBordersDrawnInBlack) {
  LevelFile level = LevelOf("BCB");
  level.paths[0].color = Color::Black();
  LevelData& data = Build(level);
  data.Init(true, 0, true, 1);
  for (std::size_t border : {0u, 2u}) {
    SCOPED_TRACE("border " + std::to_string(border));
    EXPECT_FALSE(Item(border)._pathObject->activeSelf());
    EXPECT_TRUE(Detail(border).activeSelf());
  }
  EXPECT_TRUE(Item(0).IsTrueColorCompleted());
  EXPECT_FALSE(Item(2).IsTrueColorCompleted());
  EXPECT_FALSE(Detail(1).activeSelf());
  EXPECT_FALSE(Item(1).IsTrueColorCompleted());
  EXPECT_EQ(data.GetCurrentPath(), &Item(0));
}

struct CurrentPathCase {
  int index;
  std::size_t selected;
};

void PrintTo(const CurrentPathCase& c, std::ostream* out) { *out << "index " << c.index; }

class CurrentPathTest : public LevelDataTest, public ::testing::WithParamInterface<CurrentPathCase> {};

// The index is taken modulo the path count and brought into range for negatives too. With four
// paths, 6 selects 2 and -5 selects 3, where a plain C++ remainder would give -1.
TEST_P(CurrentPathTest, IndexWrapsAroundThePathCount) {
  LevelData& data = Build(LevelOf("BCBC"));
  data.Init(true, 0, false, 1);
  data.SetCurrentPath(GetParam().index);
  EXPECT_EQ(data.GetCurrentPath(), &Item(GetParam().selected));
}

INSTANTIATE_TEST_SUITE_P(LevelData, CurrentPathTest,
                         ::testing::Values(CurrentPathCase{0, 0}, CurrentPathCase{3, 3},
                                           CurrentPathCase{4, 0}, CurrentPathCase{6, 2},
                                           CurrentPathCase{-1, 3}, CurrentPathCase{-4, 0},
                                           CurrentPathCase{-5, 3}));

// The index counts listed paths: without borders, 0 is hierarchy item 1 and 1 is item 3. The
// result is a reference, so there is no null answer as with GetCurrentPath.
TEST_F(LevelDataTest, GetPathByIndexDoesNotWrap) {
  LevelData& data = Build(LevelOf("BCBC"));
  data.Init(false, 0, false, 1);
  EXPECT_EQ(&data.GetPathByIndex(0), &Item(1));
  EXPECT_EQ(&data.GetPathByIndex(1), &Item(3));
}

// startIndex counts listed paths, while finished and current are hierarchy indices. Without
// borders, start 1 finishes hierarchy path 1 and makes path 3 current.
struct SkipCase {
  const char* label;
  bool includeBorders;
  int startIndex;
  std::vector<std::size_t> finished;  // hierarchy indices
  std::size_t current;                // hierarchy index
};

void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.label; }

class SkipSegmentsTest : public LevelDataTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipSegmentsTest, ReplaysThePathsBeforeTheStartInTheirOwnColours) {
  LevelData& data = Build(LevelOf("BCBC"));
  data.Init(GetParam().includeBorders, 0, false, 1);
  // Completes each listed path before the start index. A start equal to the path count, 4 here,
  // completes them all and the current path wraps to the first.
  data.SetPathAfterSkipSegments(GetParam().startIndex);
  EXPECT_EQ(data.GetCurrentPath(), &Item(GetParam().current));
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("path " + std::to_string(i));
    const bool finished =
        std::find(GetParam().finished.begin(), GetParam().finished.end(), i) != GetParam().finished.end();
    EXPECT_EQ(Item(i).IsTrueColorCompleted(), finished);
    EXPECT_EQ(Detail(i).activeSelf(), finished);
    // Holds for finished and untouched paths alike: a finished one is told by its detail, not by
    // its path object.
    EXPECT_FALSE(Item(i)._pathObject->activeSelf());
    EXPECT_TRUE(Item(i).gameObject().activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(LevelData, SkipSegmentsTest,
                         ::testing::Values(SkipCase{"nothing skipped", true, 0, {}, 0},
                                           SkipCase{"one skipped", true, 1, {0}, 1},
                                           SkipCase{"two skipped", true, 2, {0, 1}, 2},
                                           SkipCase{"all skipped", true, 4, {0, 1, 2, 3}, 0},
                                           SkipCase{"one skipped without borders", false, 1, {1}, 3}));

// A large picture whose two colouring paths each have their own framing.
class LevelFramingTest : public LevelDataTest {
 protected:
  LevelFramingTest() {
    LevelFile level = LevelOf("CC");
    level.largeLevel = true;
    // Differs from the 0.1 expected after a win, so the later check can see that the speed was
    // replaced.
    level.defaultFraming.Speed = 0.3f;
    level.paths[0].levelTransform = {.LocalPosition = {2, 0, 0}, .LocalScale = {2, 2, 2}, .Speed = 1};
    level.paths[1].levelTransform = {.LocalPosition = {-2, 0, 0}, .LocalScale = {1, 1, 1}, .Speed = 1};
    data = &Build(level);
    data->Init(true, 0, false, 1);
  }
  // The callback writes to the fixture's counter through this, so a test can tell not called,
  // called once and called twice apart.
  std::function<void()> Counting() {
    return [this] { ++calls; };
  }
  Vec3 Position() const { return root->transform().localPosition; }
  Vec3 Scale() const { return root->transform().localScale; }
  // Gets the delayed first transition out of the way: 30 frames of waiting and one more until it
  // ends. It returns void because ASSERT_FALSE needs that, and a failed assertion leaves only this
  // helper, not the calling test.
  void FinishFirstTransition() {
    data->StartTransition(nullptr, false);
    Frames(31);
    ASSERT_FALSE(data->LevelInTransition());
  }

  LevelData* data = nullptr;
  int calls = 0;
};

// The true asks for the default framing, but the first transition goes to path 0 at {2, 0, 0}
// instead. Nothing moves for 29 frames, the framing is applied on frame 30 and the callback
// follows on frame 31.
TEST_F(LevelFramingTest, FirstTransitionWaitsThenFramesTheCurrentPathEvenWhenAskedForTheDefault) {
  data->StartTransition(Counting(), true);
  EXPECT_FALSE(data->IsStartTransition);
  EXPECT_TRUE(data->LevelInTransition());
  Frames(29);
  EXPECT_TRUE(Near(Position(), {0, 0, 0}));
  Frame();  // half a second
  EXPECT_TRUE(Near(Position(), {2, 0, 0}));
  // The path asks for a z scale of 2, yet z stays 1: only x and y are scaled.
  EXPECT_TRUE(Near(Scale(), {2, 2, 1}));
  EXPECT_EQ(calls, 0);
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(data->LevelInTransition());
}

// After the first transition there is no wait: the framing is applied inside StartTransition, and
// only the callback waits for the next frame.
TEST_F(LevelFramingTest, LaterTransitionFramesTheCurrentPathAtOnce) {
  FinishFirstTransition();
  data->SetCurrentPath(1);
  data->StartTransition(Counting(), false);
  EXPECT_TRUE(Near(Position(), {-2, 0, 0}));
  EXPECT_TRUE(Near(Scale(), {1, 1, 1}));
  EXPECT_EQ(calls, 0);
  Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(LevelFramingTest, WonPictureGlidesBackToTheDefaultFramingAtATenthPerFrame) {
  FinishFirstTransition();
  data->StartTransition(Counting(), true);
  EXPECT_FLOAT_EQ(data->DefaultLevelTransform.Speed, 0.1f);
  // The first step is taken within the call. A tenth of the way from {2, 0, 0} to {0, 1, 0} is
  // {1.8, 0.1, 0}, and scale 2 towards 0.5 gives 1.85.
  EXPECT_TRUE(Near(Position(), {1.8f, 0.1f, 0}));
  EXPECT_TRUE(Near(Scale(), {1.85f, 1.85f, 1}));
  // The bound of 300 frames makes a glide that never ends fail the count below instead of hanging
  // the test.
  for (int frame = 0; frame < 300 && calls == 0; ++frame) Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_LE(Distance(Position(), {0, 1, 0}), 0.02f);
  EXPECT_LE(Distance(Scale(), {0.5f, 0.5f, 1}), 0.02f);
}

TEST_F(LevelDataTest, ClassicLevelCallsBackAtOnceWithoutMoving) {
  LevelData& data = Build(LevelOf("BC"));
  data.Init(true, 0, false, 1);
  // A framing that would visibly move the level, so the unchanged position shows that a classic
  // level ignores it. The callback runs before StartTransition returns, with no frame stepped.
  data.GetCurrentPath()->LevelTransform.LocalPosition = {3, 3, 0};
  int calls = 0;
  data.StartTransition([&calls] { ++calls; }, false);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(data.LevelInTransition());
  EXPECT_TRUE(Near(root->transform().localPosition, {0, 0, 0}));
}

}  // namespace
}  // namespace pb
