// Per-frame draw statistics for benchmarks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/shader.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

class RenderStatsTest : public SceneTest {
 protected:
  // The draw counters are reached through free functions, not through an object of the test, so
  // draws from earlier tests could still be in them. The base constructor runs before this body,
  // so whatever setting up the scene draws is dropped too.
  RenderStatsTest() { graphics::ResetStats(); }
};

TEST_F(RenderStatsTest, CountsDrawsAndTheirClippedScreenArea) {
  AddSprite(kRed, {0, 0, 0});   // 10 × 10 pixels
  AddSprite(kRed, {5, 0, 0});   // half outside: 5 × 10
  AddSprite(kRed, {20, 0, 0});  // wholly outside: a draw, no pixels
  camera->Render();
  const RenderStats stats = graphics::CurrentStats();
  EXPECT_EQ(stats.drawCalls, 3);
  // One world unit covers 10 pixels here, so the sprite centred at x = 5 straddles the right edge
  // and keeps 5 of its 10 columns.
  EXPECT_EQ(stats.pixelsWritten, 100 + 50);
}

TEST_F(RenderStatsTest, DrawsWithNoAlphaThroughTheBuiltInShadersAreLeftOut) {
  AddSprite(kRed, {0, 0, 0}).color = Color::White().WithAlpha(0);  // the tint
  SpriteRenderer& clearMaterial = AddSprite(kRed, {2, 0, 0});
  clearMaterial.SetSharedMaterial(graphics::CreateDefaultSpriteMaterial());
  // The tint of this sprite stays opaque; only the material's colour has no alpha. Either of the
  // two alone must be enough to skip the draw.
  clearMaterial.material().SetColor("_Color", {1, 1, 1, 0});
  // Its own shader might draw something with no alpha: it is drawn.
  SpriteRenderer& own = AddSprite(kRed, {-2, 0, 0});
  std::string error;
  own.SetSharedMaterial(std::make_shared<Material>(Shader::Create("opaque", R"(#version 300 es
in vec3 a_position; uniform mat4 u_matrix;
void main() { gl_Position = u_matrix * vec4(a_position, 1.0); })",
                                                                  R"(#version 300 es
precision mediump float; uniform vec4 _Color; out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 1.0, 1.0); })",
                                                                  error)));
  // With this tint the sprite would be skipped under the built-in shader. This shader ignores
  // _Color and writes opaque blue, so skipping it would lose visible pixels.
  own.color = Color::White().WithAlpha(0);
  const Image image = RenderAndRead();
  EXPECT_EQ(graphics::CurrentStats().drawCalls, 1);
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 50, 50), kBlack));
  // x = -2 lies 20 pixels left of the centre column 50, hence column 30.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 30, 50), kBlue));
}

TEST_F(RenderStatsTest, BlitCountsItsWholeTarget) {
  graphics::Blit(*target, *target, *graphics::CreateUnlitColorMaterial({1, 1, 1, 1}));
  EXPECT_EQ(graphics::CurrentStats(), (RenderStats{1, 100 * 100}));
}

TEST_F(RenderStatsTest, EachFrameStartsFromZero) {
  RenderSystem system(engine, TestContext());
  AddSprite(kRed, {0, 0, 0});
  camera->renderEveryFrame = true;
  // The camera draws into a texture: the screen, black, is drawn in the first frame only.
  const PixelSize screen = graphics::ScreenSize();
  engine.Step(1.0f / 60);
  // The product is taken in 64 bits, because the member it fills is compared as a 64-bit count and
  // int may be narrower.
  EXPECT_EQ(system.lastFrameStats(), (RenderStats{1, 100, std::int64_t{screen.width} * screen.height}));
  camera->Render();  // on demand, during the next frame
  engine.Step(1.0f / 60);
  // The on-demand draw and the camera's own draw in the step are added up: 2 draws of 100 pixels
  // each.
  EXPECT_EQ(system.lastFrameStats(), (RenderStats{2, 200, 0}));
  camera->renderEveryFrame = false;
  engine.Step(1.0f / 60);
  // A frame without draws must replace the previous figures with zeros, not leave the last busy
  // frame's 2 and 200 standing.
  EXPECT_EQ(system.lastFrameStats(), RenderStats{});
  EXPECT_EQ(graphics::CurrentStats(), RenderStats{});
}

}  // namespace
}  // namespace pb::testing
