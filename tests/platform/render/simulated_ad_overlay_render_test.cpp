// The stand-in's rewarded advertisement drawn over a game screen, read back from the headless screen.
#include <gtest/gtest.h>

#include <utility>

#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/simulated_ad_overlay.h"
#include "platform/vantor/simulated_rewarded_ad.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

constexpr Rgba8 kGame{230, 40, 40, 255};
constexpr Color kGameColour{230 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1};

int Brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

// Pixels darker than the card (its text) within a rectangle of the screen, y from the bottom.
int DarkPixels(const Image& screen, IntRect area) {
  int dark = 0;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      dark += Brightness(PixelFromBottom(screen, x, y)) < 150 ? 1 : 0;
  return dark;
}

// The 120 × 200 test screen filled by a game canvas of a high sorting order, with the overlay above.
class SimulatedAdOverlayRenderTest : public ::testing::Test {
 protected:
  SimulatedAdOverlayRenderTest()
      : resources(PB_CONTENT_DIR), overlay(AddSimulatedAdOverlay(engine, ad, &resources)) {
    GameObject& root = engine.activeScene().CreateObject("Game");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = 1000;
    GameObject& panel = root.CreateChild("panel");
    panel.AddComponent<RectTransform>().SetStretch();
    panel.AddComponent<UIImageElement>().color = kGameColour;
    _read = rendering.OnFrameRendered().Subscribe([this] { screen = graphics::ReadScreen(); });
  }

  void Frame() {
    ad.Update();
    engine.Step(FrameTime::kFrameStep);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  SimulatedRewardedAd ad{{.framesOnScreen = 3}};
  Engine engine;
  TextResources resources;
  SimulatedAdOverlay& overlay;
  RenderSystem rendering{engine, TestContext()};
  Image screen;

 private:
  Subscription _read;
};

TEST_F(SimulatedAdOverlayRenderTest, DarkensTheScreenAndDrawsTheCardWhileItPlays) {
  Frame();
  ASSERT_EQ(screen.width, 120);
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 60, 100), kGame)) << "nothing over the game yet";

  ad.Show("ad_rewarded_test", nullptr);
  Frame();
  // The veil: the game shows through a quarter as bright, at every edge.
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{117, 197}, std::pair{60, 5}, std::pair{60, 190}})
    EXPECT_TRUE(NearColour(PixelFromBottom(screen, x, y), {58, 10, 10, 255}, 4)) << x << "," << y;
  // The card: light, centred, across the middle, with its two lines of text.
  EXPECT_GT(Brightness(PixelFromBottom(screen, 20, 100)), 220);
  EXPECT_GT(Brightness(PixelFromBottom(screen, 100, 100)), 220);
  EXPECT_LT(Brightness(PixelFromBottom(screen, 60, 140)), 100) << "above the card";
  EXPECT_GT(DarkPixels(screen, {20, 102, 80, 20}), 20) << "the title";
  EXPECT_GT(DarkPixels(screen, {20, 78, 80, 20}), 10) << "the countdown";

  Frames(3);
  ASSERT_FALSE(ad.IsShowing());
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 2, 2), kGame)) << "gone with the advertisement";
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 60, 100), kGame));
}

}  // namespace
}  // namespace pb::testing
