// Camera projections: screen points of known world points, and back.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// One camera placement with a world point and the screen point it must land on.
struct ScreenPointCase {
  const char* name;
  Vec3 cameraPosition;
  float rotationDegrees;  // about z
  float orthographicSize;
  Vec3 world;
  // Only x and y are compared with this; the z of a screen point is checked against the world z,
  // as with upperRightCorner, where it is 2.
  Vec3 expectedScreen;
};

class WorldToScreenTest : public SceneTest, public ::testing::WithParamInterface<ScreenPointCase> {};

TEST_P(WorldToScreenTest, MapsKnownPoints) {
  const ScreenPointCase& c = GetParam();
  camera->gameObject().transform().localPosition = c.cameraPosition;
  // A quaternion takes half the angle, hence 360 instead of 180: 90 degrees gives about 0.785
  // radians.
  const float half = c.rotationDegrees * 3.14159265f / 360;
  camera->gameObject().transform().localRotation = {0, 0, std::sin(half), std::cos(half)};
  camera->orthographicSize = c.orthographicSize;

  // An orthographic size is half the view's height. Size 5 on 100 pixels makes 10 pixels per unit,
  // and size 2.5 makes 20, so (1, -1) lands on (70, 30). With the camera turned by 90 degrees,
  // world up is its right, so (0, 2) lands on (70, 50).
  const Vec3 screen = camera->WorldToScreenPoint(c.world);
  EXPECT_NEAR(screen.x, c.expectedScreen.x, 1e-3f);
  EXPECT_NEAR(screen.y, c.expectedScreen.y, 1e-3f);
  EXPECT_EQ(screen.z, c.world.z);

  // The way back must undo position, rotation and size together.
  const Vec3 back = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, c.world.x, 1e-3f);
  EXPECT_NEAR(back.y, c.world.y, 1e-3f);
  EXPECT_EQ(back.z, c.world.z);
}

// The target is 100 × 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldToScreenTest,
    ::testing::Values(ScreenPointCase{"centre", {0, 0, -10}, 0, 5, {0, 0, 0}, {50, 50, 0}},
                      ScreenPointCase{"lowerLeftCorner", {0, 0, -10}, 0, 5, {-5, -5, 0}, {0, 0, 0}},
                      ScreenPointCase{"upperRightCorner", {0, 0, -10}, 0, 5, {5, 5, 2}, {100, 100, 0}},
                      ScreenPointCase{"movedCamera", {2, -1, -10}, 0, 5, {2, -1, 0}, {50, 50, 0}},
                      ScreenPointCase{"smallerSize", {0, 0, -10}, 0, 2.5f, {1, -1, 0}, {70, 30, 0}},
                      ScreenPointCase{"outsideTheView", {0, 0, -10}, 0, 5, {10, 0, 0}, {150, 50, 0}},
                      ScreenPointCase{"rotatedCamera", {0, 0, -10}, 90, 5, {0, 2, 0}, {70, 50, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SceneTest, AspectAndPixelRectComeFromTheTarget) {
  camera->targetTexture = RenderTexture::Create({.width = 200, .height = 100});
  EXPECT_FLOAT_EQ(camera->aspect(), 2);
  EXPECT_EQ(camera->PixelRect(), (IntRect{0, 0, 200, 100}));
  // Ortho size 5 with aspect 2: x spans -10..10 over 200 pixels.
  EXPECT_NEAR(camera->WorldToScreenPoint({5, 0, 0}).x, 150, 1e-3f);

  // Without a target the camera measures the screen, 120 × 200, so its aspect is 0.6.
  camera->targetTexture = nullptr;  // the screen of the test context
  EXPECT_EQ(camera->PixelRect(), (IntRect{0, 0, 120, 200}));
  EXPECT_FLOAT_EQ(camera->aspect(), 0.6f);
}

}  // namespace
}  // namespace pb::testing
