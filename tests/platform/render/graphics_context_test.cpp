// The headless window and context itself.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/graphics.h"
#include "platform/render/graphics_context.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// Checks the shared headless context, its size and driver, and the refusals of Create, which
// returns null and puts the reason in the caller's string.
TEST(GraphicsContextTest, HeadlessContextHasTheWindowSize) {
  GraphicsContext& context = TestContext();
  EXPECT_EQ(context.drawableSize(), (PixelSize{120, 200}));
  EXPECT_EQ(graphics::ScreenSize(), (PixelSize{120, 200}));
  EXPECT_STREQ(context.videoDriver(), "offscreen");
  EXPECT_TRUE(graphics::HasContext());
}

TEST(GraphicsContextTest, OnlyOneAtATime) {
  // Makes sure a context is already open, so that the Create below has something to collide with.
  TestContext();
  std::string error;
  EXPECT_EQ(GraphicsContext::Create({.headless = true}, error), nullptr);
  EXPECT_EQ(error, "a graphics context is already open");
}

TEST(GraphicsContextTest, RefusesAnEmptyWindow) {
  std::string error;
  // Only the width is given, so the 960 in the message is the default height.
  EXPECT_EQ(GraphicsContext::Create({.width = 0, .headless = true}, error), nullptr);
  EXPECT_EQ(error, "window size must be positive, not 0x960");
}

}  // namespace
}  // namespace pb::testing
