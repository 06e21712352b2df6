/*
 * Round-trips levels through LevelJson and ParseLevelFile and compares what comes back with what
 * went in. EveryField builds the main sample, whose two paths the first test reads back by index,
 * so their order matters. Positions, scales and colours go through the ExpectNear overloads, which
 * leave room for rounding in the text, while names, flags and counts must match exactly. The
 * second test asks for more than nearness: the two ends of a closed path must still be equal.
 */
#include "tools/level-import/level_json.h"

#include <gtest/gtest.h>

#include "content/level_file.h"

namespace pb::level_import {
namespace {

// A level that sets every field of the format away from its default.
LevelFile EveryField() {
  LevelFile level;
  level.id = "every_field-1";
  level.hasAutoMode = true;
  level.largeLevel = true;
  level.levelSpeed = 1.5f;
  level.exercise = {"Colour the sun", "sun-exercise.png"};
  // Channels here and below are multiples of 0.2, which fall on whole bytes: 0.2 is 51, 0.4 is
  // 102, 0.6 is 153 and 0.8 is 204 of 255.
  level.mainColors = {{1, 0, 0, 1}, {0, 0.2f, 0.4f, 1}};
  level.additionalColors = {{0.2f, 0.4f, 0.6f, 0.8f}};
  level.defaultFraming.LocalPosition = {0.5f, -1, 0};
  level.defaultFraming.LocalScale = {2, 2, 1};
  level.defaultFraming.Speed = 0.25f;
  PathRecord border;
  border.name = "rim";
  border.isBorder = true;
  border.color = {0, 0, 0, 1};
  border.speed = 0.5f;
  border.points = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
  border.closed = true;
  border.lineWidth = 0.2f;
  border.sprite = SpriteRecord{"rim.png", {0.5f, 0.25f}, 204.8f};
  border.progressCurve = {{0, 0}, {0.5f, 0.8f}, {1, 1}};
  border.pencilTransitionSpeed = 0.7f;
  border.camera = {{1, 2, 0}, 3.5f, 0.2f};
  border.dontSetCameraToDefault = true;
  // The rotation has unit length: 0.7071068 squared is about 0.5, and two such parts add up to 1.
  border.startPencil = {{1, 1, 0}, {0, 0, 0.7071068f, 0.7071068f}, {2, 2, 2}};
  border.additionalSpreadingPower = 3;
  border.levelTransform = {{-1, 2, 0}, {1.5f, 1.5f, 1}, 0.3f};
  border.toEnableOnFinish = {SpriteRecord{"eye.png", {-0.5f, 0.5f}, 50}};
  // This path leaves speed, line width, sprite and camera untouched, so the test can check that
  // the reader restores their defaults.
  PathRecord area;
  area.isBorder = false;
  area.color = {1, 0.8f, 0, 1};
  area.points = {{0, 0}, {0.3f, 0}, {0.6f, 0}, {0.9f, 0}};
  area.outline = {{0, 0}, {1, 0}, {1, 1}};
  area.fenceOutline = {{-0.1f, -0.1f}, {1.1f, -0.1f}, {1.1f, 1.1f}};
  level.paths = {border, area};
  return level;
}

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
}

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// Half a byte step, about 0.00196, is the most that rounding a channel to the nearest byte can
// move it; a channel one whole step off fails.
void ExpectNear(Color a, Color b) {
  // Colours travel as bytes.
  EXPECT_NEAR(a.r, b.r, 0.5 / 255);
  EXPECT_NEAR(a.g, b.g, 0.5 / 255);
  EXPECT_NEAR(a.b, b.b, 0.5 / 255);
  EXPECT_NEAR(a.a, b.a, 0.5 / 255);
}

TEST(LevelJson, EveryFieldSurvivesTheGamesReader) {
  const LevelFile written = EveryField();
  const LevelFileResult read = ParseLevelFile(LevelJson(written), "every_field.json");
  // Stops here when reading failed, since the next line dereferences the level; the reader's own
  // message is printed. The size checks below likewise use ASSERT before indexing.
  ASSERT_TRUE(read.level) << read.error;
  const LevelFile& level = *read.level;
  EXPECT_EQ(level.id, written.id);
  EXPECT_TRUE(level.hasAutoMode);
  EXPECT_TRUE(level.largeLevel);
  EXPECT_FLOAT_EQ(level.levelSpeed, 1.5f);
  EXPECT_EQ(level.exercise.text, written.exercise.text);
  EXPECT_EQ(level.exercise.image, written.exercise.image);
  ASSERT_EQ(level.mainColors.size(), 2u);
  ExpectNear(level.mainColors[1], written.mainColors[1]);
  ASSERT_EQ(level.additionalColors.size(), 1u);
  ExpectNear(level.additionalColors[0], written.additionalColors[0]);
  ExpectNear(level.defaultFraming.LocalPosition, written.defaultFraming.LocalPosition);
  ExpectNear(level.defaultFraming.LocalScale, written.defaultFraming.LocalScale);
  EXPECT_FLOAT_EQ(level.defaultFraming.Speed, 0.25f);
  ASSERT_EQ(level.paths.size(), 2u);

  const PathRecord& border = level.paths[0];
  const PathRecord& original = written.paths[0];
  EXPECT_EQ(border.name, "rim");
  EXPECT_TRUE(border.isBorder);
  EXPECT_TRUE(border.closed);
  EXPECT_FLOAT_EQ(border.speed, 0.5f);
  EXPECT_FLOAT_EQ(border.lineWidth, 0.2f);
  ASSERT_EQ(border.points.size(), 4u);
  ExpectNear(border.points[2], original.points[2]);
  ASSERT_TRUE(border.sprite);
  EXPECT_EQ(border.sprite->image, "rim.png");
  ExpectNear(border.sprite->position, original.sprite->position);
  // The tolerance is ten times that of ExpectNear because the value is in the hundreds, where the
  // same relative error is larger.
  EXPECT_NEAR(border.sprite->pixelsPerUnit, 204.8f, 1e-3);
  ASSERT_EQ(border.progressCurve.size(), 3u);
  EXPECT_FLOAT_EQ(border.progressCurve[1].value, 0.8f);
  EXPECT_FLOAT_EQ(border.pencilTransitionSpeed, 0.7f);
  ExpectNear(border.camera.Position, original.camera.Position);
  EXPECT_FLOAT_EQ(border.camera.Size, 3.5f);
  EXPECT_FLOAT_EQ(border.camera.TransitionSpeed, 0.2f);
  EXPECT_TRUE(border.dontSetCameraToDefault);
  ExpectNear(border.startPencil.Position, original.startPencil.Position);
  EXPECT_NEAR(border.startPencil.Rotation.w, 0.7071068f, 1e-4);
  ExpectNear(border.startPencil.Scale, original.startPencil.Scale);
  EXPECT_FLOAT_EQ(border.additionalSpreadingPower, 3);
  ExpectNear(border.levelTransform.LocalPosition, original.levelTransform.LocalPosition);
  ExpectNear(border.levelTransform.LocalScale, original.levelTransform.LocalScale);
  EXPECT_FLOAT_EQ(border.levelTransform.Speed, 0.3f);
  ASSERT_EQ(border.toEnableOnFinish.size(), 1u);
  EXPECT_EQ(border.toEnableOnFinish[0].image, "eye.png");

  const PathRecord& area = level.paths[1];
  EXPECT_FALSE(area.isBorder);
  ExpectNear(area.color, written.paths[1].color);
  EXPECT_EQ(area.outline.size(), 3u);
  EXPECT_EQ(area.fenceOutline.size(), 3u);
  // Defaults stay defaults.
  EXPECT_FLOAT_EQ(area.speed, 1);
  // The first path set 0.5, 0.2, a sprite and 3.5 for these four, so values carried over from it
  // would show up here as well.
  EXPECT_FLOAT_EQ(area.lineWidth, 0.1f);
  EXPECT_FALSE(area.sprite);
  EXPECT_FLOAT_EQ(area.camera.Size, 5);
}

TEST(LevelJson, RoundingKeepsAClosedPathClosed) {
  LevelFile level;
  level.id = "closed";
  PathRecord path;
  path.isBorder = true;
  path.closed = true;
  // The shared end point has more decimals than the other samples, so a writer that shortens
  // numbers must shorten both copies alike.
  path.points = {{0.123456f, -0.98765f}, {1, 0}, {1, 1}, {0.123456f, -0.98765f}};
  level.paths = {path};
  const LevelFileResult read = ParseLevelFile(LevelJson(level), "closed.json");
  ASSERT_TRUE(read.level) << read.error;
  // Compared with exact equality rather than ExpectNear: ends that differ by even 0.00005 would
  // pass there, yet the path would no longer meet itself.
  EXPECT_EQ(read.level->paths[0].points.front(), read.level->paths[0].points.back());
}

}  // namespace
}  // namespace pb::level_import
