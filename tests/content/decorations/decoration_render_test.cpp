// What the decorations draw, read back from the GPU on the headless software rasteriser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/decoration_builder.h"
#include "content/line_ends_controller.h"
#include "content/wrong_line_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/graphics_context.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"

namespace pb {
namespace {

// A white 100 x 100 view of world -1..1 on both axes: 50 pixels a unit, the origin at pixel (50, 50).
class DecorationRenderTest : public ::testing::Test {
 protected:
  // The context is created before the art and the render texture, and TearDown lets them go in the
  // opposite order. Without a context the assertion ends the set-up and the test body does not
  // run.
  void SetUp() override {
    std::string error;
    context = GraphicsContext::Create({.width = 100, .height = 100, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    art = MakeDecorationArt();
    target = RenderTexture::Create({.width = 100, .height = 100});
    GameObject& object = engine.activeScene().CreateObject("camera");
    object.transform().localPosition = {0, 0, -10};
    camera = &object.AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::White();
    camera->targetTexture = target;
    // Nothing is drawn by stepping the engine here; Seen renders when a pixel is wanted.
    camera->renderEveryFrame = false;
  }

  // The objects go first because they use the art and the target, and the context goes last. The
  // camera pointer dangles after the first line.
  void TearDown() override {
    engine.DestroyAllObjects();
    art = {};
    target.reset();
    context.reset();
  }

  // The pixel where the camera sees a world point, from the picture read back.
  Rgba8 Seen(Vec2 world) {
    // Rendering again on every call makes a change of state visible to the next check without a
    // frame in between.
    camera->Render();
    const Image image = graphics::ReadPixels(*target);
    const int x = static_cast<int>(50 + world.x * 50), y = static_cast<int>(50 + world.y * 50);
    // Image rows count down from the top while world y grows upwards, so the row is flipped. World
    // (0.4, -0.3) gives x = 70 and y = 35, which is row 64. A coordinate of 1 would fall outside
    // the picture.
    return image.Pixel(x, image.height - 1 - y);
  }

  static bool IsPaper(Rgba8 pixel) { return pixel.r > 245 && pixel.g > 245 && pixel.b > 245; }
  // The limits are loose, so a red that is slightly blended with the white background still
  // counts.
  static bool IsRed(Rgba8 pixel) { return pixel.r > 200 && pixel.g < 150 && pixel.b < 150; }

  std::unique_ptr<GraphicsContext> context;
  Engine engine;
  DecorationArt art;
  std::shared_ptr<RenderTexture> target;
  // Owned by the engine's scene, not by the fixture.
  Camera* camera = nullptr;
};

TEST_F(DecorationRenderTest, ACapIsARoundDotThreeLineWidthsAcrossAtItsPoint) {
  LineEndsController& ends = BuildLineEnds(engine.activeScene().CreateObject("LineEnds"), art, nullptr);
  // The cap and its child dot are both painted red, so a sample reads the same whichever of them
  // covers it.
  for (Transform* part : {&ends.StartEnd, &ends.StartEndChild})
    part->gameObject().GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1};
  ends.SetStartEnd({0.4f, -0.3f, 0}, {}, 0.3f);  // a dot 0.3 across
  EXPECT_TRUE(IsPaper(Seen({0.4f, -0.3f}))) << "hidden until shown";

  ends.ShowStartEnd();
  EXPECT_TRUE(IsRed(Seen({0.4f, -0.3f})));
  EXPECT_TRUE(IsRed(Seen({0.4f + 0.11f, -0.3f})));
  EXPECT_TRUE(IsRed(Seen({0.4f, -0.3f - 0.11f})));
  EXPECT_TRUE(IsPaper(Seen({0.4f + 0.2f, -0.3f}))) << "no wider than three line widths";
  // This point is about 0.17 from the centre, beyond a radius of 0.15, yet a square with the same
  // half width of 0.15 would cover it.
  EXPECT_TRUE(IsPaper(Seen({0.4f + 0.12f, -0.3f + 0.12f}))) << "round, not square";
}

TEST_F(DecorationRenderTest, TheWrongLineShowsOnlyUpToTheMask) {
  GameObject& item = engine.activeScene().CreateObject("item");
  WrongLineController& line = BuildWrongLine(item, art);
  line.Init(BezierPath({{-2, 0}, {-1.6f, 0}, {-1.3f, 0}, {-0.9f, 0}}));
  line.ShowWrongLine();
  EXPECT_TRUE(IsPaper(Seen({-0.75f, 0})));

  // Move takes a share of the whole path, so one divided by the length reveals one world unit
  // however long the line is.
  line.Move(1.0f / line.PathLength());  // revealed up to x = 0.1 (the line starts at -0.9)
  // The sample points are worked out from the default pattern, so they follow a change of dash or
  // gap length.
  const DashPattern dashes;
  const float start = -0.9f;
  EXPECT_TRUE(IsRed(Seen({start + dashes.dash / 2, 0}))) << "the first dash";
  EXPECT_TRUE(IsRed(Seen({start + dashes.dash + dashes.gap + dashes.dash / 2, 0}))) << "the second dash";
  EXPECT_TRUE(IsPaper(Seen({start + dashes.dash + dashes.gap / 2, 0}))) << "the gap between them";
  EXPECT_TRUE(IsPaper(Seen({start + dashes.dash / 2, 0.15f}))) << "a thin line";
  const float third = start + 2 * (dashes.dash + dashes.gap);
  // These two conditions make the last checks meaningful: the third dash must begin before the
  // mask's edge at 0.1 and still run past 0.25. Otherwise white at 0.25 could just be a gap.
  ASSERT_LT(third + 0.02f, 0.1f);
  ASSERT_GT(third + dashes.dash, 0.25f);
  EXPECT_TRUE(IsRed(Seen({third + 0.02f, 0}))) << "the third dash, before the mask";
  EXPECT_TRUE(IsPaper(Seen({0.25f, 0}))) << "the third dash, past the mask";

  line.HideWrongLine();
  EXPECT_TRUE(IsPaper(Seen({start + dashes.dash / 2, 0})));
}

}  // namespace
}  // namespace pb
