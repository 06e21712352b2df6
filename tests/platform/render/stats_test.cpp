// Per-frame draw statistics for benchmarks.
#include <gtest/gtest.h>

#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

class RenderStatsTest : public SceneTest {
 protected:
  RenderStatsTest() { graphics::ResetStats(); }
};

TEST_F(RenderStatsTest, CountsDrawsAndTheirClippedScreenArea) {
  AddSprite(kRed, {0, 0, 0});   // 10 × 10 pixels
  AddSprite(kRed, {5, 0, 0});   // half outside: 5 × 10
  AddSprite(kRed, {20, 0, 0});  // wholly outside: a draw, no pixels
  camera->Render();
  const RenderStats stats = graphics::CurrentStats();
  EXPECT_EQ(stats.drawCalls, 3);
  EXPECT_EQ(stats.pixelsWritten, 100 + 50);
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
  EXPECT_EQ(system.lastFrameStats(), (RenderStats{1, 100, std::int64_t{screen.width} * screen.height}));
  camera->Render();  // on demand, during the next frame
  engine.Step(1.0f / 60);
  EXPECT_EQ(system.lastFrameStats(), (RenderStats{2, 200, 0}));
  camera->renderEveryFrame = false;
  engine.Step(1.0f / 60);
  EXPECT_EQ(system.lastFrameStats(), RenderStats{});
  EXPECT_EQ(graphics::CurrentStats(), RenderStats{});
}

}  // namespace
}  // namespace pb::testing
