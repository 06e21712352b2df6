/*
 * Checks that a parsed level description turns into a tree of game objects with nothing lost on
 * the way. Helper functions make an in-memory level with one fully filled path and two plain ones,
 * and the fixture builds it under a fresh root before each of its tests. Those tests then compare
 * the components found under the root with the record they came from. A last test starts from JSON
 * text instead, so it runs parsing, building and the level's own initialisation in that order.
 */
#include "content/level_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace pb {
namespace {

// A path with every field away from its default.
PathRecord FullPath() {
  PathRecord path;
  path.name = "outline";
  path.isBorder = true;
  path.color = {0.2f, 0.4f, 0.6f, 0.8f};
  path.speed = 2.5f;
  // Seven points make two cubic pieces that share (4, 0): one starting point, then three more for
  // each piece.
  path.points = {{0, 0}, {1, 2}, {3, 2}, {4, 0}, {5, -2}, {7, -2}, {8, 0}};
  path.lineWidth = 0.35f;
  path.progressCurve = {{0, 0}, {0.5f, 0.7f}, {2, 1}};
  path.pencilTransitionSpeed = 0.8f;
  path.camera = {.Position = {1, 2, 0}, .Size = 7.5f, .TransitionSpeed = 0.2f};
  path.dontSetCameraToDefault = true;
  // The rotation is already of unit length (0.36 + 0.64 = 1), so it is a valid turn about z.
  path.startPencil = {.Position = {3, 4, 5}, .Rotation = {0, 0, 0.6f, 0.8f}, .Scale = {2, 3, 4}};
  path.additionalSpreadingPower = 4.5f;
  path.levelTransform = {.LocalPosition = {-1, 2, 0}, .LocalScale = {1.5f, 1.5f, 1}, .Speed = 0.4f};
  path.toEnableOnFinish = {{.image = "eye.png", .position = {0.5f, 1.5f}, .pixelsPerUnit = 100},
                           {.image = "mouth.png", .position = {-2, -3}, .pixelsPerUnit = 50}};
  return path;
}

// The four points are evenly spaced on a straight line, so the curve's length is simply the
// distance from 0 to 3. The length check on the plain path relies on this.
PathRecord PlainPath(std::string name, bool isBorder, Color color) {
  PathRecord path;
  path.name = std::move(name);
  path.isBorder = isBorder;
  path.color = color;
  path.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  return path;
}

LevelFile ThreePathLevel() {
  LevelFile level;
  level.id = "face";
  level.hasAutoMode = true;
  level.largeLevel = true;
  level.levelSpeed = 1.75f;
  level.exercise = {.text = "Draw a face", .image = "face.png"};
  level.mainColors = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}};
  level.additionalColors = {{0, 0, 1, 1}};
  level.defaultFraming = {.LocalPosition = {0, -1, 0}, .LocalScale = {0.7f, 0.7f, 1}, .Speed = 0.25f};
  // The order matters: tests address paths by index, with 0 the full record and 1 the plain
  // colouring path.
  level.paths = {FullPath(), PlainPath("fill", false, {1, 0.8f, 0, 1}), PlainPath("whiskers", true, {})};
  return level;
}

// The constructor body runs after the member initialisers below, so the level, the engine and the
// root all exist when the build starts. Each test gets its own freshly built tree.
class LevelBuilderTest : public ::testing::Test {
 protected:
  LevelBuilderTest() { BuildLevel(root, level); }

  BasePathItem& Item(std::size_t index) {
    // An index past the last item throws from at() instead of reading outside the list.
    return *root.GetComponentsInChildren<BasePathItem>(true).at(index);
  }

  // The level is kept const so that tests can compare the built objects with the same record that
  // was passed to the builder.
  const LevelFile level = ThreePathLevel();
  Engine engine;
  GameObject& root = engine.activeScene().CreateObject("level");
};

TEST_F(LevelBuilderTest, RootCarriesTheLevelSettings) {
  const LevelData* data = root.GetComponent<LevelData>();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->HasAutoMode);
  EXPECT_TRUE(data->LargeLevel);
  EXPECT_FLOAT_EQ(data->LevelSpeed, 1.75f);
  EXPECT_EQ(data->LevelExerciseData.ExerciseText, "Draw a face");
  EXPECT_EQ(data->LevelExerciseData.ExerciseImage, nullptr) << "without graphics no picture is uploaded";
  EXPECT_EQ(data->MainColors, level.mainColors);
  EXPECT_EQ(data->AdditionalColors, level.additionalColors);
  EXPECT_EQ(data->DefaultLevelTransform.LocalPosition, (Vec3{0, -1, 0}));
  EXPECT_EQ(data->DefaultLevelTransform.LocalScale, (Vec3{0.7f, 0.7f, 1}));
  EXPECT_FLOAT_EQ(data->DefaultLevelTransform.Speed, 0.25f);
  // The level data starts unprepared: the loader runs Init once the level is in the scene.
  EXPECT_TRUE(data->BasePathItems.empty());
  EXPECT_EQ(data->LevelTransition, nullptr);
}

TEST_F(LevelBuilderTest, PathsBecomeChildrenOfTheRootInFileOrder) {
  std::vector<const GameObject*> items;
  // Children without a path component are skipped, so other objects under the root do not shift
  // the indices compared below.
  for (const auto& child : root.children())
    if (child->GetComponent<BasePathItem>()) items.push_back(child.get());
  // Stops the test on a mismatch, because the loop below indexes both lists with the same counter.
  ASSERT_EQ(items.size(), level.paths.size());
  for (std::size_t i = 0; i < level.paths.size(); ++i) {
    SCOPED_TRACE("path " + std::to_string(i));
    const GameObject& child = *items[i];
    EXPECT_EQ(child.name(), level.paths[i].name);
    EXPECT_EQ(child.GetComponents<BasePathItem>().size(), 1u);
    EXPECT_EQ(Item(i).IsBorder(), level.paths[i].isBorder);
    EXPECT_EQ(Item(i).Color(), level.paths[i].color);
  }
}

TEST_F(LevelBuilderTest, EveryPathFieldReachesItsItem) {
  const PathRecord& record = level.paths[0];
  const BasePathItem& item = Item(0);
  EXPECT_FLOAT_EQ(item._speed, 2.5f);
  EXPECT_TRUE(item.IsBorder());
  EXPECT_EQ(item.Color(), record.color);
  EXPECT_FLOAT_EQ(item.LineWidth(), 0.35f);
  // The control points must arrive unchanged and in order, not resampled along the curve.
  EXPECT_EQ(item._path.ControlPoints(), record.points);
  EXPECT_FLOAT_EQ(item.PencilTransitionSpeed(), 0.8f);
  EXPECT_EQ(item.CameraTransitionData().Position, (Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(item.CameraTransitionData().Size, 7.5f);
  EXPECT_FLOAT_EQ(item.CameraTransitionData().TransitionSpeed, 0.2f);
  EXPECT_TRUE(item.DontSetCameraToDefault());
  EXPECT_EQ(item.StartPencilTransitionData.Position, (Vec3{3, 4, 5}));
  EXPECT_EQ(item.StartPencilTransitionData.Rotation, (Quaternion{0, 0, 0.6f, 0.8f}));
  EXPECT_EQ(item.StartPencilTransitionData.Scale, (Vec3{2, 3, 4}));
  EXPECT_FLOAT_EQ(item.AdditionalSpreadingPower, 4.5f);
  EXPECT_EQ(item.LevelTransform.LocalPosition, (Vec3{-1, 2, 0}));
  EXPECT_EQ(item.LevelTransform.LocalScale, (Vec3{1.5f, 1.5f, 1}));
  EXPECT_FLOAT_EQ(item.LevelTransform.Speed, 0.4f);
  ASSERT_EQ(item.ProgressCurve.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(item.ProgressCurve[i].time, record.progressCurve[i].time) << "key " << i;
    EXPECT_FLOAT_EQ(item.ProgressCurve[i].value, record.progressCurve[i].value) << "key " << i;
  }
}

TEST_F(LevelBuilderTest, DefaultsOfAPlainPathReachItsItem) {
  const BasePathItem& item = Item(1);
  EXPECT_FALSE(item.IsBorder());
  EXPECT_FLOAT_EQ(item._speed, 1);
  EXPECT_FLOAT_EQ(item.PencilTransitionSpeed(), 0.3f);
  EXPECT_FALSE(item.DontSetCameraToDefault());
  EXPECT_TRUE(item.ProgressCurve.empty());
  EXPECT_TRUE(item.ToEnableOnFinish.empty());
  // One straight piece from x = 0 to x = 3.
  EXPECT_FLOAT_EQ(item.PathLength(), 3);
}

TEST_F(LevelBuilderTest, FinishDetailsWaitOutsideTheirItemUntilThePathFinishes) {
  BasePathItem& item = Item(0);
  const auto& details = level.paths[0].toEnableOnFinish;
  ASSERT_EQ(item.ToEnableOnFinish.size(), details.size());
  for (std::size_t i = 0; i < details.size(); ++i) {
    SCOPED_TRACE("detail " + std::to_string(i));
    GameObject& detail = *item.ToEnableOnFinish[i];
    // Walks the whole chain of parents, not just the nearest one: starting a path shows every
    // object under its item, so a detail nested at any depth there would appear too early.
    for (GameObject* up = detail.parent(); up; up = up->parent()) EXPECT_NE(up, &item.gameObject());
    EXPECT_EQ(detail.transform().Position(), (Vec3{details[i].position.x, details[i].position.y, 0}));
    // Looks at the detail's own flag, so it has to be switched off itself and not merely sit under
    // a hidden parent.
    EXPECT_FALSE(detail.activeSelf());
  }
  EXPECT_NE(item.ToEnableOnFinish[0], item.ToEnableOnFinish[1]);
  item.OnStarted();
  EXPECT_FALSE(item.ToEnableOnFinish[0]->activeInHierarchy())
      << "starting the path does not show its details";
  item.OnFinished(item.Color());
  // Being active in the hierarchy also requires every parent to be active, so this proves the
  // detail can really be seen.
  EXPECT_TRUE(item.ToEnableOnFinish[0]->activeInHierarchy());
}

TEST_F(LevelBuilderTest, EveryPathHasItsOwnPathObject) {
  for (std::size_t i = 0; i < level.paths.size(); ++i) {
    SCOPED_TRACE("path " + std::to_string(i));
    const BasePathItem& item = Item(i);
    ASSERT_NE(item._pathObject, nullptr);
    EXPECT_EQ(item._pathObject->parent(), &item.gameObject());
  }
}

TEST(LevelBuilder, BuildsAParsedLevel) {
  const LevelFileResult parsed = ParseLevelFile(R"({
    "format": "pencilbox-level", "version": 1, "id": "square",
    "paths": [
      {"name": "outline", "isBorder": true, "color": "#2B2B2B", "closed": true,
       "points": [[-1.5, 1.5], [-0.5, 1.5], [0.5, 1.5], [1.5, 1.5], [1.5, 0.5], [1.5, -0.5], [1.5, -1.5],
                  [0.5, -1.5], [-0.5, -1.5], [-1.5, -1.5], [-1.5, -0.5], [-1.5, 0.5], [-1.5, 1.5]]},
      {"name": "fill", "isBorder": false, "color": "#F4B400",
       "points": [[-1.2, 1.2], [-0.4, 1.2], [0.4, 1.2], [1.2, 1.2]]}
    ]})",
                                                "square.json");
  // The level is dereferenced below, so a failed parse must end the test here, with the parser's
  // message.
  ASSERT_TRUE(parsed.level.has_value()) << parsed.error;
  Engine engine;
  GameObject& root = engine.activeScene().CreateObject("level");
  BuildLevel(root, *parsed.level);

  LevelData& data = *root.GetComponent<LevelData>();
  // Building alone leaves the list of path items empty; this call has to come before any lookup by
  // index.
  data.Init(true, 0, false, 1);
  ASSERT_EQ(data.PathCount(), 2);
  EXPECT_EQ(data.GetPathByIndex(0).gameObject().name(), "outline");
  // Thirteen points give four straight pieces, one for each side of length 3: 4 * 3 = 12.
  EXPECT_NEAR(data.GetPathByIndex(0).PathLength(), 12, 1e-4f);
  EXPECT_NEAR(data.GetPathByIndex(1).PathLength(), 2.4f, 1e-4f);
  // The JSON names no main colours, and the one found after initialisation is the colouring
  // path's; the border's colour is not among them.
  EXPECT_EQ(data.MainColors, (std::vector<Color>{data.GetPathByIndex(1).Color()}));
}

}  // namespace
}  // namespace pb
