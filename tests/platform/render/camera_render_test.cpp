// What cameras draw: placement, tint, draw order, layers, targets and render-on-demand, read back.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

using CameraRenderTest = SceneTest;

TEST_F(CameraRenderTest, SpriteCoversExactlyItsWorldRectangle) {
  // Centred on (1, 1), one unit wide: world 0.5..1.5, pixels 55..65 on both axes.
  AddSprite(kRed, {1, 1, 0});
  // The default view has 10 pixels per unit with world (0, 0) at pixel (50, 50).
  const Image image = RenderAndRead();
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 60, 60), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 55, 55), kRed));
  // Pixel 64 is the last one inside and 65 the first outside, because a pixel counts when its
  // centre lies in the rectangle.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 64, 64), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 54, 60), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 65, 60), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 60, 65), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 50), kBlack));
}

TEST_F(CameraRenderTest, PivotScaleAndRotationPlaceTheSprite) {
  SpriteRenderer& sprite = AddSprite(kGreen, {0, 0, 0});
  // Works on a copy and hands it back through SetSprite, so that just the pivot differs from the
  // sprite the helper made.
  Sprite lowerLeftPivot = *sprite.sprite();
  // Puts the lower left corner, rather than the centre, on the object's position.
  lowerLeftPivot.pivot = {0, 0};
  sprite.SetSprite(lowerLeftPivot);
  sprite.gameObject().transform().localScale = {2, 1, 1};
  // A quarter turn about z: the 2 × 1 rectangle from the origin becomes x -1..0, y 0..2.
  sprite.gameObject().transform().localRotation = {0, 0, std::sin(0.7853982f), std::cos(0.7853982f)};
  const Image image = RenderAndRead();
  // The turned rectangle covers pixels 40 to 50 across and 50 to 70 up. Row 68 is reached only
  // with the doubled width, (55, 55) would be covered without the rotation, and (45, 45) lies
  // below the pivot.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 45, 55), kGreen));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 45, 68), kGreen));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 55, 55), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 45, 45), kBlack));
}

TEST_F(CameraRenderTest, TintAndMaterialColourMultiplyTheTexture) {
  SpriteRenderer& sprite = AddSprite({255, 255, 128, 255}, {0, 0, 0});
  // Each factor halves a different channel: red 255 × 0.5 by the tint, green 255 × 0.5 by the
  // material, while blue is already 128 in the texture. All three factors are needed for an even
  // grey.
  sprite.color = {0.5f, 1, 1, 1};
  auto material = graphics::CreateDefaultSpriteMaterial();
  material->SetColor("_Color", {1, 0.5f, 1, 1});
  sprite.SetSharedMaterial(material);
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), {128, 128, 128, 255}));
}

TEST_F(CameraRenderTest, HalfTransparentTintBlendsOverWhatIsBehind) {
  AddSprite(kBlue, {0, 0, 0}, "back").sortingOrder = 0;
  // Half of the red plus half of the blue behind it gives 128, 0, 128. The tolerance of 3 leaves
  // room for rounding in the blend.
  AddSprite(kRed, {0, 0, 0}, "front").color = {1, 1, 1, 0.5f};
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), {128, 0, 128, 255}, 3));
}

// Which of two overlapping sprites ends on top.
struct OverlapCase {
  // Becomes the suffix of the test's name.
  const char* name;
  int firstOrder, secondOrder;
  // A smaller z is nearer to the camera, which looks towards positive z.
  float firstZ, secondZ;
  Rgba8 expectedOnTop;  // the first sprite is red, the second green
};

class DrawOrderTest : public SceneTest, public ::testing::WithParamInterface<OverlapCase> {};

// Both sprites sit on the same spot, so the middle pixel shows whichever is drawn last.
TEST_P(DrawOrderTest, DecidesWhichSpriteShows) {
  const OverlapCase& c = GetParam();
  AddSprite(kRed, {0, 0, c.firstZ}).sortingOrder = c.firstOrder;
  AddSprite(kGreen, {0, 0, c.secondZ}).sortingOrder = c.secondOrder;
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), c.expectedOnTop));
}

// The cases go down the ranking: sorting order first, then nearness, then place in the hierarchy.
// In orderBeatsNearness red lies farther away, at 5 against -5, and still wins with order 1 over
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, DrawOrderTest,
                         ::testing::Values(OverlapCase{"higherOrderWins", 1, 0, 0, 0, kRed},
                                           OverlapCase{"orderBeatsNearness", 1, 0, 5, -5, kRed},
                                           OverlapCase{"nearerWinsAtEqualOrder", 0, 0, -1, 1, kRed},
                                           OverlapCase{"laterInHierarchyWinsWhenAllEqual", 0, 0, 0, 0,
                                                       kGreen}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CameraRenderTest, CullingMaskHidesOtherLayers) {
  constexpr int kColoring = 8;
  AddSprite(kRed, {-2, 0, 0}, "default layer");
  AddSprite(kGreen, {2, 0, 0}, "coloring layer").gameObject().SetLayer(kColoring);

  // The mask has one bit per layer. With this bit alone just the coloring layer is drawn; the
  // complement further down draws all the others.
  camera->cullingMask = LayerBit(kColoring);
  Image image = RenderAndRead();
  // The sprites at x -2 and 2 are centred on pixels 30 and 70.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 30, 50), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 70, 50), kGreen));

  camera->cullingMask = ~LayerBit(kColoring);
  image = RenderAndRead();
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 30, 50), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 70, 50), kBlack));
}

TEST_F(CameraRenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  GameObject& parent = engine.activeScene().CreateObject("parent");
  SpriteRenderer& child = AddSprite(kRed, {-2, 0, 0}, "child");
  // The child stays active itself; it must disappear because its parent is switched off.
  child.gameObject().SetParent(&parent);
  SpriteRenderer& disabled = AddSprite(kGreen, {2, 0, 0}, "disabled");
  parent.SetActive(false);
  // The second way to hide a sprite: the object stays active and just the renderer is off.
  disabled.SetEnabled(false);
  const Image image = RenderAndRead();
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 30, 50), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 70, 50), kBlack));
}

TEST_F(CameraRenderTest, ObjectsKeptAcrossSceneLoadsAreDrawnToo) {
  SpriteRenderer& kept = AddSprite(kBlue, {0, 0, 0}, "kept");
  // The object is now kept by the engine across scene loads, and a camera must still find it along
  // with those of the active scene.
  engine.DontDestroyOnLoad(kept.gameObject());
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kBlue));
}

TEST_F(CameraRenderTest, ClearFlagsKeepOrReplaceWhatTheTargetHeld) {
  AddSprite(kRed, {0, 0, 0});
  // Called for its effect on the target, which now holds the red sprite; the returned image is not
  // needed.
  RenderAndRead();
  // The sprite was created last, so it is the last root. Once it is inactive, red can only be left
  // over from the earlier render.
  engine.activeScene().roots().back()->SetActive(false);

  camera->clearFlags = CameraClear::none;
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kRed));

  camera->clearFlags = CameraClear::solidColor;
  // The new clear colour must replace the old red, although no sprite is drawn.
  camera->backgroundColor = {0, 0, 1, 1};
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kBlue));
}

TEST_F(CameraRenderTest, SingleChannelTargetKeepsTheRedOfWhatIsDrawn) {
  // Both the fixture's target and the camera's have to change, so that drawing and reading use the
  // same texture.
  target = RenderTexture::Create({.width = 100, .height = 100, .format = TextureFormat::r8});
  camera->targetTexture = target;
  AddSprite({255, 255, 255, 255}, {0, 0, 0});
  const Image image = RenderAndRead();
  // White is stored as its red channel alone, so it reads back as red.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 50), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 10, 10), kBlack));
}

TEST_F(CameraRenderTest, CameraPositionAndSizeFrameTheWorld) {
  AddSprite(kRed, {3, 0, 0});
  camera->gameObject().transform().localPosition = {3, 0, -10};
  camera->orthographicSize = 2.5f;  // 20 pixels per unit
  const Image image = RenderAndRead();
  // At 20 pixels per unit the one-unit sprite covers pixels 40 to 60 around the centre: 59 is
  // inside and 61 outside.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 50), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 59, 59), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 61, 50), kBlack));
}

TEST_F(CameraRenderTest, ObjectsBehindTheCameraAreClipped) {
  // The sprite is in line with the view but behind the camera, so only clipping keeps it out of
  // the picture.
  AddSprite(kRed, {0, 0, -20});
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kBlack));
}

TEST_F(CameraRenderTest, SpriteRectSelectsPartOfTheTexture) {
  // Left half red, right half green; the sprite shows only the right half.
  Image picture = Image::Blank(8, 4, ImageFormat::rgba32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, x < 4 ? kRed : kGreen);
  SpriteRenderer& sprite = AddSprite(kWhite, {0, 0, 0});
  Sprite rightHalf;
  rightHalf.texture = Texture::FromImage(picture, FilterMode::point);
  // Starts at column 4 and is 4 × 4 pixels large, which leaves out the red half.
  rightHalf.rect = {4, 0, 4, 4};
  // Four texture pixels per unit make the selected part one unit wide, or screen pixels 45 to 55.
  rightHalf.pixelsPerUnit = 4;
  sprite.SetSprite(rightHalf);
  const Image image = RenderAndRead();
  // Probes both sides of the sprite: if the whole texture were squeezed in, the left one would be
  // red.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 46, 50), kGreen));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 54, 50), kGreen));
}

TEST_F(CameraRenderTest, ImagesKeepTheirTopRowOnTop) {
  Image picture = Image::Blank(4, 4, ImageFormat::rgba32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, y < 2 ? kRed : kBlue);  // top half red
  SpriteRenderer& sprite = AddSprite(kWhite, {0, 0, 0});
  // No rect is set, so the sprite shows the full texture.
  Sprite whole;
  whole.texture = Texture::FromImage(picture, FilterMode::point);
  whole.pixelsPerUnit = 4;
  sprite.SetSprite(whole);
  const Image image = RenderAndRead();
  // Rows are counted from the bottom here, so 53 lies in the upper half of the sprite and 47 in
  // the lower.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 53), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 47), kBlue));
  // Read-back is top row first as well.
  EXPECT_TRUE(NearColour(image.Pixel(50, 100 - 1 - 53), kRed));
}

TEST_F(CameraRenderTest, SpriteBoundsFollowTheTransform) {
  SpriteRenderer& sprite = AddSprite(kRed, {2, 3, 1});
  // The one-unit sprite grows around its centre (2, 3) to 2 × 4, so x runs from 1 to 3 and y from
  // 1 to 5. Its z stays at 1.
  sprite.gameObject().transform().localScale = {2, 4, 1};
  const BoundingBox box = sprite.bounds();
  EXPECT_NEAR(box.min.x, 1, 1e-5f);
  EXPECT_NEAR(box.max.x, 3, 1e-5f);
  EXPECT_NEAR(box.min.y, 1, 1e-5f);
  EXPECT_NEAR(box.max.y, 5, 1e-5f);
  EXPECT_NEAR(box.min.z, 1, 1e-5f);
}

// Render-on-demand against every-frame cameras through the engine's frame loop.
class RenderSystemTest : public SceneTest {
 protected:
  // As a member of the derived fixture it is built after the engine it refers to and destroyed
  // before it.
  RenderSystem system{engine, TestContext()};
};

TEST_F(RenderSystemTest, OnDemandCameraRendersOnlyWhenAsked) {
  SpriteRenderer& sprite = AddSprite(kWhite, {0, 0, 0});
  // On a white sprite the tint is the colour that shows, which makes it easy to tell one render
  // from the next.
  sprite.color = {1, 0, 0, 1};
  // A step of the frame loop must leave the target untouched, because the camera was not asked to
  // draw.
  engine.Step(1.0f / 60);
  EXPECT_TRUE(NearColour(PixelFromBottom(graphics::ReadPixels(*target), 50, 50), {0, 0, 0, 0}));

  camera->Render();
  // Changed after the render. The target must stay red through the next step, since green would
  // mean that the step drew again.
  sprite.color = {0, 1, 0, 1};
  engine.Step(1.0f / 60);
  EXPECT_TRUE(NearColour(PixelFromBottom(graphics::ReadPixels(*target), 50, 50), kRed));

  // From now on the step itself draws, so the green tint finally reaches the target.
  camera->renderEveryFrame = true;
  engine.Step(1.0f / 60);
  EXPECT_TRUE(NearColour(PixelFromBottom(graphics::ReadPixels(*target), 50, 50), kGreen));
}

TEST_F(RenderSystemTest, EveryFrameCamerasDrawInDepthOrderOntoTheScreen) {
  // The screen is 120 × 200: with ortho size 5 a unit is 20 pixels and world (0, 0) is pixel (60, 100).
  camera->renderEveryFrame = false;
  GameObject& backObject = engine.activeScene().CreateObject("back camera");
  backObject.transform().localPosition = {0, 0, -10};
  Camera& back = backObject.AddComponent<Camera>();
  back.backgroundColor = {0, 0, 1, 1};
  // The lower depth is drawn first, so its blue background goes under what the front camera adds.
  back.depth = -1;
  GameObject& frontObject = engine.activeScene().CreateObject("front camera");
  frontObject.transform().localPosition = {0, 0, -10};
  Camera& front = frontObject.AddComponent<Camera>();
  // Without a clear of its own the front camera keeps the blue already on the screen.
  front.clearFlags = CameraClear::none;
  // The masks split the work: the sprite on layer 3 is seen by the front camera, while the back
  // camera contributes its background alone.
  front.cullingMask = LayerBit(3);
  back.cullingMask = LayerBit(0);
  AddSprite(kRed, {0, 0, 0}).gameObject().SetLayer(3);

  Image screen;
  // The screen is read from the callback, once the cameras have drawn the frame. The subscription
  // is held in a local so that it lasts through both steps.
  auto read = system.OnFrameRendered().Subscribe([&] { screen = graphics::ReadScreen(); });
  engine.Step(1.0f / 60);
  ASSERT_EQ(screen.width, 120);
  ASSERT_EQ(screen.height, 200);
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 60, 100), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 10, 10), kBlue));

  // The other way round the back camera's clear wipes the front camera's sprite.
  back.depth = 1;
  engine.Step(1.0f / 60);
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 60, 100), kBlue));
}

TEST_F(RenderSystemTest, DisabledCamerasAreNotRenderedEveryFrame) {
  AddSprite(kRed, {0, 0, 0});
  camera->renderEveryFrame = true;
  // Being disabled outweighs renderEveryFrame, so the target stays cleared.
  camera->SetEnabled(false);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(NearColour(PixelFromBottom(graphics::ReadPixels(*target), 50, 50), {0, 0, 0, 0}));
}

TEST(CameraMainTest, IsTheFirstActiveEnabledCameraMarkedMain) {
  Engine engine;
  // With no camera at all the result is null.
  EXPECT_EQ(Camera::Main(engine), nullptr);
  Camera& plain = engine.activeScene().CreateObject("plain").AddComponent<Camera>();
  Camera& main = engine.activeScene().CreateObject("main").AddComponent<Camera>();
  main.isMain = true;
  // The plain camera comes first in the scene but is passed over because it is not marked.
  EXPECT_EQ(Camera::Main(engine), &main);
  main.gameObject().SetActive(false);
  // The marked camera is inactive now, and the unmarked one is not taken as a substitute.
  EXPECT_EQ(Camera::Main(engine), nullptr);
  plain.isMain = true;
  EXPECT_EQ(Camera::Main(engine), &plain);
}

}  // namespace
}  // namespace pb::testing
