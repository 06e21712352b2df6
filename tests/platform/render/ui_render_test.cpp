// What the interface draws, read back: placement, tint, fills, slices, group alpha, clipping, and the
// canvas's place in the frame after the cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_clip.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// A canvas drawing into a 100 × 100 texture on a 100 × 100 reference: one unit per pixel, y up.
class UiRenderTest : public ::testing::Test {
 protected:
  UiRenderTest() {
    // Called for its effect: the render texture created next needs a graphics context.
    TestContext();
    target = RenderTexture::Create({.width = 100, .height = 100});
    GameObject& root = engine.activeScene().CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    canvas = &root.AddComponent<Canvas>();
    canvas->referenceResolution = {100, 100};
    canvas->targetTexture = target;
  }

  // The rectangle is in units from the parent's lower left corner. SetFixed takes the size and
  // then the position, so a Rect is handed over as its size followed by its minimum. The texture
  // is one flat colour and the tint is left at its default, so the element shows exactly that
  // colour.
  UIImageElement& AddImage(GameObject& parent, Rect rect, Rgba8 colour) {
    GameObject& object = parent.CreateChild("image");
    object.AddComponent<RectTransform>().SetFixed({0, 0}, rect.size(), rect.min());
    UIImageElement& image = object.AddComponent<UIImageElement>();
    image.texture = SolidTexture(colour);
    return image;
  }
  UIImageElement& AddImage(Rect rect, Rgba8 colour) { return AddImage(canvas->gameObject(), rect, colour); }

  // Draws over whatever the target already holds. A test that renders twice and needs an empty
  // start must give the canvas a new target.
  Image RenderAndRead() {
    canvas->Render();
    return graphics::ReadPixels(*target);
  }

  Engine engine;
  std::shared_ptr<RenderTexture> target;
  Canvas* canvas = nullptr;
};

TEST_F(UiRenderTest, ImageCoversExactlyItsRectangle) {
  AddImage({20, 30, 40, 20}, kRed);  // x 20..60, y 30..50
  const Image image = RenderAndRead();
  // The rectangle includes its lower bounds and excludes its upper ones: the last pixels inside
  // are 59 and 49. The first entry spells out std::pair so that the type of the list can be
  // deduced.
  for (const auto& [x, y] : {std::pair{20, 30}, {59, 49}, {40, 40}})
    EXPECT_TRUE(NearColour(PixelFromBottom(image, x, y), kRed)) << x << "," << y;
  // One pixel beyond each of the four sides, to catch a rectangle that is shifted or a pixel too
  // large.
  for (const auto& [x, y] : {std::pair{19, 40}, {60, 40}, {40, 29}, {40, 50}})
    EXPECT_TRUE(NearColour(PixelFromBottom(image, x, y), kBlack)) << x << "," << y;
}

TEST_F(UiRenderTest, TintMultipliesTheTextureAndLaterElementsDrawOver) {
  AddImage({0, 0, 100, 100}, kWhite).color = {0.5f, 1, 1, 1};
  AddImage({40, 40, 20, 20}, kWhite).color = {0, 0, 1, 1};
  const Image image = RenderAndRead();
  // Half of 255 is 127.5, read back as about 128. The point (10, 10) lies outside the second
  // image, which covers 40..60 both ways.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 10, 10), {128, 255, 255, 255}));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 50), kBlue));
}

TEST_F(UiRenderTest, HorizontalFillDrawsFromTheLeft) {
  UIImageElement& bar = AddImage({0, 40, 100, 20}, kGreen);
  bar.fillMethod = ImageFill::horizontal;
  // 0.3 of 100 units puts the edge at x = 30; the samples at 28 and 32 stand on either side of it.
  bar.fillAmount = 0.3f;
  Image image = RenderAndRead();
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 5, 50), kGreen));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 28, 50), kGreen));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 32, 50), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 95, 50), kBlack));
}

TEST_F(UiRenderTest, RadialFillCoversTheSweptQuarters) {
  UIImageElement& pie = AddImage({0, 0, 100, 100}, kRed);
  pie.fillMethod = ImageFill::radial;
  pie.fillAmount = 0.5f;  // clockwise from twelve o'clock: the right half
  const Image image = RenderAndRead();
  // One sample near each corner, hence one per quarter. The two on the right are swept and the two
  // on the left are not, which settles both the starting point and the direction.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 90, 90), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 90, 10), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 10, 90), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 10, 10), kBlack));
}

TEST_F(UiRenderTest, GroupAtHalfAlphaBlendsItsElements) {
  AddImage({0, 0, 100, 100}, kBlue);  // an opaque backdrop
  GameObject& window = canvas->gameObject().CreateChild("window");
  window.AddComponent<RectTransform>().SetStretch();
  window.AddComponent<CanvasGroup>().alpha = 0.5f;
  AddImage(window, {0, 0, 50, 100}, kRed);
  const Image image = RenderAndRead();
  // Half red over opaque blue gives 127.5 in each of the two channels. The tolerance of 3 takes up
  // rounding in the blend.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 25, 50), {128, 0, 128, 255}, 3));
  // The backdrop hangs on the canvas and not on the window, so the group's alpha must leave it
  // alone.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 75, 50), kBlue));
}

TEST_F(UiRenderTest, NestedGroupsMultiplyAndAlphaZeroDrawsNothing) {
  GameObject& outer = canvas->gameObject().CreateChild("outer");
  outer.AddComponent<RectTransform>().SetStretch();
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = outer.CreateChild("inner");
  inner.AddComponent<RectTransform>().SetStretch();
  CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  AddImage(inner, {0, 0, 100, 100}, kWhite);
  // The alphas multiply: 0.5 × 0.5 = 0.25, and white at a quarter over black is about 64.
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), {64, 64, 64, 255}, 3));
  innerGroup.alpha = 0;
  // The old target still holds the grey of the first render. Since nothing is drawn this time,
  // only a new target can show black.
  target = RenderTexture::Create({.width = 100, .height = 100});
  canvas->targetTexture = target;
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kBlack));
  // Invisible elements must be skipped altogether, not drawn with no effect.
  EXPECT_EQ(canvas->lastDrawCalls(), 0);
}

TEST_F(UiRenderTest, SlicedPanelKeepsItsCornersAndStretchesTheMiddle) {
  // An 8 × 8 texture: red 2-pixel frame, green centre; slice borders 2, shown at 5 units per texel.
  Image picture = Image::Blank(8, 8, ImageFormat::rgba32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, (x < 2 || x >= 6 || y < 2 || y >= 6) ? kRed : kGreen);
  UIImageElement& panel = AddImage({0, 0, 100, 60}, kWhite);
  // Replaces the white texture given by AddImage. Point filtering keeps the step from red to green
  // sharp; blending between texels would colour the samples taken close to it.
  panel.texture = Texture::FromImage(picture, FilterMode::point);
  panel.border = {2, 2, 2, 2};
  panel.borderScale = 5;  // the frame is 10 units thick whatever the panel's size
  const Image image = RenderAndRead();
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 5, 30), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 94, 30), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 55), kRed));
  // The frame is 2 texels × 5 = 10 units thick, so x = 12 is just inside it. Stretching the whole
  // picture instead would make the left side 2/8 of 100 = 25 units wide, and this pixel would be
  // red.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 12, 30), kGreen));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 48), kGreen));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 87, 12), kGreen));
}

TEST_F(UiRenderTest, TurnedElementDrawsTurnedAboutItsPivotWithItsChildren) {
  UIImageElement& bar = AddImage({30, 45, 40, 10}, kRed);  // x 30..70, y 45..55
  RectTransform& element = *bar.gameObject().GetComponent<RectTransform>();
  // Moving the pivot to the centre changes what the position refers to, so the position becomes
  // the bar's centre, (50, 50). The rectangle stays at x 30..70, y 45..55, and the turn now
  // happens about its middle.
  element.pivot = {0.5f, 0.5f};
  element.anchoredPosition = {50, 50};
  // The child's rectangle is measured from the bar's lower left corner. The bar is 40 long, so x
  // 40..50 begins where it ends.
  AddImage(bar.gameObject(), {40, 0, 10, 10}, kGreen);  // a knob just past the bar's right end
  // A quaternion takes half the angle: a quarter turn is π/2, so π/4 goes into the sine and
  // cosine. About z this gives (0, 0, 0.707, 0.707).
  const float half = std::numbers::pi_v<float> / 4;     // a quarter turn, counter-clockwise
  bar.gameObject().transform().localRotation = {0, 0, std::sin(half), std::cos(half)};
  // The bar stands upright (x 45..55, y 30..70) with the knob on top (y 70..80).
  const Image image = RenderAndRead();
  for (const auto& [x, y] : {std::pair{50, 32}, {50, 67}, {46, 50}, {54, 50}})
    EXPECT_TRUE(NearColour(PixelFromBottom(image, x, y), kRed)) << x << "," << y;
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 75), kGreen));
  // The bar lay over (35, 50) and (65, 50) before the turn, and the knob over (75, 50). The other
  // two points are just beyond the turned shape's lower and upper ends.
  for (const auto& [x, y] : {std::pair{35, 50}, {65, 50}, {50, 27}, {50, 83}, {75, 50}})
    EXPECT_TRUE(NearColour(PixelFromBottom(image, x, y), kBlack)) << x << "," << y;
}

TEST_F(UiRenderTest, RectClipCutsChildrenAtTheViewport) {
  GameObject& view = canvas->gameObject().CreateChild("view");
  view.AddComponent<RectTransform>().SetFixed({0, 0}, {100, 40}, {0, 30});  // y 30..70
  view.AddComponent<RectClip>();
  // The position is relative to the view, whose lower edge is at 30, so -30 lands on 0.
  AddImage(view, {10, -30, 30, 100}, kRed);  // y 0..100 on the target, clipped to 30..70
  const Image image = RenderAndRead();
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 20, 50), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 20, 31), kRed));
  // The points at 25 and 75 are inside the image's own rectangle, so only the clip can make them
  // black.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 20, 25), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 20, 75), kBlack));
}

TEST_F(UiRenderTest, RawImageShowsTheTextureAsItIs) {
  GameObject& object = canvas->gameObject().CreateChild("raw");
  object.AddComponent<RectTransform>().SetFixed({0, 0}, {50, 50}, {50, 50});
  object.AddComponent<RawImage>().texture = SolidTexture(kGreen);
  const Image image = RenderAndRead();
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 75, 75), kGreen));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 25, 25), kBlack));
}

// The mesh is rebuilt only when its geometry changes. Tint and scale are applied without one,
// which keeps fades and zoom animations cheap.
TEST_F(UiRenderTest, UnchangedElementsKeepTheirMeshAcrossFrames) {
  UIImageElement& image = AddImage({0, 0, 50, 50}, kRed);
  RenderAndRead();
  image.color = {1, 1, 1, 0.5f};                                // tint: no rebuild
  image.gameObject().transform().localScale = {0.5f, 0.5f, 1};  // scale: no rebuild
  RenderAndRead();
  EXPECT_EQ(image.meshBuilds(), 1);
  // Two properties change before the next frame, yet one build covers both: setting them only
  // makes the mesh outdated, and rendering rebuilds it.
  image.fillAmount = 0.5f;
  image.fillMethod = ImageFill::horizontal;
  RenderAndRead();
  EXPECT_EQ(image.meshBuilds(), 2);
  image.rectTransform().sizeDelta = {60, 50};
  RenderAndRead();
  EXPECT_EQ(image.meshBuilds(), 3);
}

// Uses no fixture because this canvas has no target texture and therefore draws on the screen,
// together with a camera run by the render system.
TEST(UiScreenRenderTest, ScreenCanvasDrawsOverTheCamerasEveryFrame) {
  GraphicsContext& context = TestContext();
  Engine engine;
  GameObject& cameraObject = engine.activeScene().CreateObject("camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.backgroundColor = {0, 0, 1, 1};
  GameObject& root = engine.activeScene().CreateObject("Canvas");
  root.AddComponent<RectTransform>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {120, 200};  // the test screen: one unit per pixel
  GameObject& panel = root.CreateChild("panel");
  panel.AddComponent<RectTransform>().SetFixed({0, 0}, {60, 200});
  // No texture is set, so the element appears as a plain area in its tint.
  panel.AddComponent<UIImageElement>().color = Color{1, 0, 0, 1};

  RenderSystem rendering(engine, context);
  Image screen;
  // The screen is read from within the notification, once the frame's cameras and canvases have
  // been drawn, and is kept for the checks after the step.
  Subscription read = rendering.OnFrameRendered().Subscribe([&] { screen = graphics::ReadScreen(); });
  engine.Step(FrameTime::kFrameStep);
  // Stops the test if the notification never came, before pixels are read from an image that was
  // not filled.
  ASSERT_EQ(screen.width, 120);
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 30, 100), kRed));
  // The panel covers x 0..60 of 120, so the camera's blue background has to remain at x = 90.
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 90, 100), kBlue));
}

}  // namespace
}  // namespace pb::testing
