// The stand-in's banner and the advertisement overlay's close button, drawn over a game screen and read
// back from the headless screen.
#include <gtest/gtest.h>

#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/text/text_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vantor/simulated_ad_overlay.h"
#include "platform/vantor/simulated_banner.h"
#include "platform/vantor/vantor_stand_in.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// The same colour twice, as bytes to compare with and as floats to paint with; change both
// together.
constexpr Rgba8 kGame{40, 40, 230, 255};
constexpr Color kGameColour{40 / 255.0f, 40 / 255.0f, 230 / 255.0f, 1};

// Whole-number mean of the channels. The game colour gives (40 + 40 + 230) / 3 = 103, well under
// the 180 and 200 that the banner checks use.
int Brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

// The 120 × 200 test screen filled by a game canvas of a high sorting order, with the stand-in's banner
// and overlay above it.
class SimulatedBannerRenderTest : public ::testing::Test {
 protected:
  SimulatedBannerRenderTest()
      : sdk({.rewarded = {.framesOnScreen = 3}}),
        resources(PB_CONTENT_DIR),
        banner(AddSimulatedBanner(engine, sdk, &resources)),
        overlay(AddSimulatedAdOverlay(engine, {&sdk.Rewarded(), &sdk.Interstitial()}, &resources)) {
    GameObject& root = engine.activeScene().CreateObject("Game");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = 1000;
    GameObject& panel = root.CreateChild("panel");
    panel.AddComponent<RectTransform>().SetStretch();
    panel.AddComponent<UIImageElement>().color = kGameColour;
    // Copies the screen after each rendered frame, so `screen` holds the latest one when Frame
    // returns.
    _read = rendering.OnFrameRendered().Subscribe([this] { screen = graphics::ReadScreen(); });
  }

  void Frame() {
    sdk.Update();
    engine.Step(FrameTime::kFrameStep);
  }

  VantorStandIn sdk;
  Engine engine;
  TextResources resources;
  SimulatedBanner& banner;
  SimulatedAdOverlay& overlay;
  RenderSystem rendering{engine, TestContext()};
  Image screen;

 private:
  // Declared last and so destroyed first, before the `screen` its callback writes to.
  Subscription _read;
};

TEST_F(SimulatedBannerRenderTest, ALightStripAcrossTheBottomWhileShown) {
  Frame();
  ASSERT_EQ(screen.width, 120);
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 60, 5), kGame)) << "down at start";

  sdk.ShowBanner();
  Frame();
  // Columns 1 and 118 lie just inside the two edges of the 120-pixel screen.
  for (int x : {1, 60, 118})
    EXPECT_GT(Brightness(PixelFromBottom(screen, x, 2)), 200) << "edge to edge, x " << x;
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 60, 40), kGame)) << "only the bottom strip";
  // Counts dark pixels in a box of 60 × 14. The game colour would count as dark too, so this
  // relies on the strip covering rows 2 to 15.
  int text = 0;
  for (int y = 2; y < 16; ++y)
    for (int x = 30; x < 90; ++x) text += Brightness(PixelFromBottom(screen, x, y)) < 180 ? 1 : 0;
  EXPECT_GT(text, 5) << "it reads \"Advertisement\"";

  sdk.HideBanner();
  Frame();
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, 60, 2), kGame)) << "gone when hidden";
}

TEST_F(SimulatedBannerRenderTest, TheOverlayDrawsItsCloseButtonUnderTheCard) {
  sdk.ShowRewarded("ad_rewarded_test", nullptr);
  Frame();
  ASSERT_TRUE(overlay.IsShown());
  // Taken from the layout after a frame has run, so the samples follow the button if its size or
  // place changes.
  const Rect button = overlay.CloseButton().gameObject().GetComponent<RectTransform>()->ScreenRect();
  const int midY = static_cast<int>(button.center().y);
  // Just inside its left edge, clear of its label: the button's grey, not the veil's darkened game.
  EXPECT_TRUE(
      NearColour(PixelFromBottom(screen, static_cast<int>(button.x) + 2, midY), {77, 77, 84, 255}, 6));
  // The veil leaves a quarter of the game colour: 40 / 4 = 10 and 230 / 4 = 57.5.
  EXPECT_TRUE(NearColour(PixelFromBottom(screen, static_cast<int>(button.x) - 3, midY), {10, 10, 58, 255}, 6))
      << "the veil beside it";
  EXPECT_LT(button.y + button.height, 100) << "below the middle, under the card";
}

}  // namespace
}  // namespace pb::testing
