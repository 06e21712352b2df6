/*
 * Supplies the graphics context, scene and pixel helpers that the render tests stand on. A gtest
 * environment, registered during static initialisation, creates the context before the first test,
 * and TestContext hands it out. SceneTest's constructor asks for it before creating the render
 * target and the camera. Tests then add objects, and RenderAndRead draws that camera on request
 * and copies the target back into an image.
 */
#include "tests/platform/render/render_test_support.h"

#include <cstdlib>
#include <string>

#include "platform/render/graphics.h"

namespace pb::testing {
namespace {

// One headless context for the whole binary.
class HeadlessContext final : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string error;
    // Pointer and screen tests count on this 120 × 200 size in their expected numbers.
    context = GraphicsContext::Create({.width = 120, .height = 200, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
  }
  // Closes the context while gtest is still running, not during static destruction.
  void TearDown() override { context.reset(); }

  // Null until SetUp succeeds and again after TearDown.
  std::unique_ptr<GraphicsContext> context;
};

// Runs before main, because gtest needs its environments registered before the tests start.
HeadlessContext* const g_environment = [] {
  auto* environment = new HeadlessContext;  // gtest owns it
  ::testing::AddGlobalTestEnvironment(environment);
  return environment;
}();

}  // namespace

GraphicsContext& TestContext() {
  if (!g_environment->context) std::abort();  // SetUp failed: every test would draw into nothing
  return *g_environment->context;
}

std::shared_ptr<Texture> SolidTexture(Rgba8 colour, int width, int height) {
  Image image = Image::Blank(width, height, ImageFormat::rgba32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, colour);
  return Texture::FromImage(image, FilterMode::point);
}

// Image rows count from the top: in a 100-pixel-high image, y = 40 reads row 59.
Rgba8 PixelFromBottom(const Image& image, int x, int y) { return image.Pixel(x, image.height - 1 - y); }

::testing::AssertionResult NearColour(Rgba8 actual, Rgba8 expected, int tolerance) {
  auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  // Alpha is not compared, so a wrong alpha passes.
  if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b} << "), want ("
         << int{expected.r} << ", " << int{expected.g} << ", " << int{expected.b} << ")";
}

SceneTest::SceneTest() {
  TestContext();
  target = RenderTexture::Create({.width = 100, .height = 100});
  GameObject& cameraObject = engine.activeScene().CreateObject("camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  camera = &cameraObject.AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->targetTexture = target;
  // Keeps drawing in the hands of RenderAndRead.
  camera->renderEveryFrame = false;
}

SpriteRenderer& SceneTest::AddSprite(Rgba8 colour, Vec3 position, std::string name) {
  GameObject& object = engine.activeScene().CreateObject(std::move(name));
  object.transform().localPosition = position;
  auto& renderer = object.AddComponent<SpriteRenderer>();
  Sprite sprite;
  sprite.texture = SolidTexture(colour);
  sprite.pixelsPerUnit = 4;
  renderer.SetSprite(sprite);
  return renderer;
}

Image SceneTest::RenderAndRead() {
  camera->Render();
  return graphics::ReadPixels(*target);
}

}  // namespace pb::testing
