// Drawing only what changes (a frame with the same strip draws nothing, the copy covers only the strip's
// rectangle, an unchanged screen is not redrawn) gives the same pixels as full-screen passes every frame:
// the drawing texture and the screen read back over a level played with the finger going down and up.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "content/render_controller.h"
#include "platform/engine.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/scene.h"
#include "tests/app/game_scene_fixture.h"

namespace pb {
namespace {

struct ReadBack {
  long frame;
  Image drawing;
  Image screen;
};

class DrawingPassesTest : public GameSceneTest {
 protected:
  // Plays the first level's first paths, the finger lifted now and then, and reads back every fifth frame
  // of play.
  std::vector<ReadBack> Play(bool limitPasses) {
    std::filesystem::remove_all(data);
    Launch();
    app->renderSystem()->skipUnchangedFrames = limitPasses;
    std::vector<ReadBack> shots;
    for (long frame = 0; frame < 700; ++frame) {
      Frame(/*hold=*/frame % 90 < 60);
      auto* controller = app->engine().activeScene().FindComponent<RenderController>();
      if (controller == nullptr || !controller->LastTexture()) continue;
      controller->limitPassesToChanges = limitPasses;
      const RenderStats& stats = app->renderSystem()->lastFrameStats();
      const PixelSize screen = graphics::ScreenSize();
      if (stats.screenPixelsRedrawn < std::int64_t{screen.width} * screen.height) ++framesRedrawnInPart;
      if (frame % 5 == 0)
        shots.push_back({frame, graphics::ReadPixels(*controller->LastTexture()), graphics::ReadScreen()});
    }
    Quit();
    return shots;
  }

  int framesRedrawnInPart = 0;
};

TEST_F(DrawingPassesTest, LimitedPassesMatchFullScreenPassesPixelForPixel) {
  const std::vector<ReadBack> full = Play(false);
  ASSERT_EQ(framesRedrawnInPart, 0) << "full-screen passes redraw the whole screen every frame";
  const std::vector<ReadBack> limited = Play(true);
  EXPECT_GT(framesRedrawnInPart, 0) << "every frame was redrawn whole: the comparison says nothing";
  ASSERT_EQ(full.size(), limited.size());
  ASSERT_FALSE(full.empty());
  bool drew = false;  // the comparison means something only if something was drawn
  for (std::size_t i = 0; i < full.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(full[i].frame));
    ASSERT_EQ(full[i].frame, limited[i].frame);
    EXPECT_TRUE(full[i].drawing.pixels == limited[i].drawing.pixels);
    EXPECT_TRUE(full[i].screen.pixels == limited[i].screen.pixels);
    for (std::uint8_t value : full[i].drawing.pixels) drew = drew || value != 0;
  }
  EXPECT_TRUE(drew) << "nothing was drawn in the frames read back";
}

}  // namespace
}  // namespace pb
