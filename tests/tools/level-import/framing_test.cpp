#include "tools/level-import/framing.h"

#include <gtest/gtest.h>

namespace pb::level_import {
namespace {

Box BoxOf(Point min, Point max) {
  Box box;
  box.Add(min);
  box.Add(max);
  return box;
}

TEST(Framing, CloseUpCentresThePathInThePlayArea) {
  const CameraTransitionData framing = CloseUpFraming(BoxOf({0, 0}, {2, 3}));
  // Half the box's height with the margin fills 70 % of the camera's half height.
  EXPECT_NEAR(framing.Size, 1.5 * 1.25 / 0.7, 1e-4);
  // The play area's centre lies 0.1 sizes below the camera's, so the camera sits that much higher.
  EXPECT_NEAR(framing.Position.x, 1, 1e-6);
  EXPECT_NEAR(framing.Position.y, 1.5 + 0.1 * framing.Size, 1e-4);
  EXPECT_EQ(framing.Position.z, 0);
}

TEST(Framing, CloseUpSizeStaysInItsRange) {
  EXPECT_FLOAT_EQ(CloseUpFraming(BoxOf({0, 0}, {0.01f, 0.01f})).Size, 2.5f);  // a dot: no wild zoom
  EXPECT_FLOAT_EQ(CloseUpFraming(BoxOf({-50, -50}, {50, 50})).Size, 8);
  // A wide box is limited by the portrait screen's width.
  EXPECT_NEAR(CloseUpFraming(BoxOf({0, 0}, {6, 0.5})).Size, 3 * 1.25 / (9.0 / 16.0), 1e-4);
}

TEST(Framing, LargePictureFramingBringsThePathToThePlayArea) {
  const Box box = BoxOf({4, 6}, {6, 8});
  const LevelTransform framing = LargePictureFraming(box);
  const float scale = framing.LocalScale.x;
  EXPECT_EQ(framing.LocalScale.y, scale);
  EXPECT_EQ(framing.LocalScale.z, 1);
  EXPECT_GE(scale, 0.5f);
  EXPECT_LE(scale, 3);
  // The box's centre, scaled and moved by the framing, lands at the play area's centre (0, -1.2).
  EXPECT_NEAR(5 * scale + framing.LocalPosition.x, 0, 1e-4);
  EXPECT_NEAR(7 * scale + framing.LocalPosition.y, -1.2, 1e-4);
  // A box as big as the whole picture is not shrunk below half size.
  EXPECT_FLOAT_EQ(LargePictureFraming(BoxOf({-20, -20}, {20, 20})).LocalScale.x, 0.5f);
}

TEST(Framing, DrawingSpeedGivesOneToThreeSeconds) {
  EXPECT_FLOAT_EQ(DrawingSpeed(1.2, 0.6), 0.5f);  // two seconds
  EXPECT_FLOAT_EQ(DrawingSpeed(0.01, 0.6), 1);    // short lines still take a second
  EXPECT_FLOAT_EQ(DrawingSpeed(50, 0.6), 1.0f / 3);
}

}  // namespace
}  // namespace pb::level_import
