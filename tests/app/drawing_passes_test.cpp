// Drawing only what changes (a frame with the same strip draws nothing, the copy covers only the strip's
// rectangle, an unchanged screen is not redrawn) gives the same pixels as full-screen passes every frame:
// the drawing texture and the screen read back over a level played with the finger going down and up,
// through its border paths and its colouring paths, in the classic and the free mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "content/level_data.h"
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

struct Mode {
  const char* name;
  std::vector<std::pair<std::string, std::string>> sets;
  GameMode gameMode;
};

class DrawingPassesTest : public GameSceneTest, public ::testing::WithParamInterface<Mode> {
 protected:
  // Plays the first level's paths, the finger lifted now and then, and reads back every fifth frame of
  // play.
  std::vector<ReadBack> Play(bool limitPasses) {
    std::filesystem::remove_all(data);
    Launch(GetParam().sets);
    // The fixture's player colours by holding; in the free mode it drags over the areas instead.
    bot = std::make_unique<AutoplayBot>(
        app->engine(), Classic(), Large(), app->container().Resolve<ColoringService>(),
        app->container().Resolve<GameStateService>(),
        AutoplayBot::Settings{.pressNextLevel = false, .gameMode = GetParam().gameMode});
    app->renderSystem()->skipUnchangedFrames = limitPasses;
    std::vector<ReadBack> shots;
    framesRedrawnInPart = 0;
    for (long frame = 0; frame < 1100; ++frame) {
      Frame(/*hold=*/frame % 90 < 60);
      auto* controller = app->engine().activeScene().FindComponent<RenderController>();
      if (controller == nullptr || !controller->LastTexture()) continue;
      controller->limitPassesToChanges = limitPasses;
      const RenderStats& stats = app->renderSystem()->lastFrameStats();
      const PixelSize screen = graphics::ScreenSize();
      if (stats.screenPixelsRedrawn < std::int64_t{screen.width} * screen.height) ++framesRedrawnInPart;
      if (frame % 5 != 0) continue;
      shots.push_back({frame, graphics::ReadPixels(*controller->LastTexture()), graphics::ReadScreen()});
      const LevelData* level = Classic().LevelData();
      const bool drew = std::any_of(shots.back().drawing.pixels.begin(), shots.back().drawing.pixels.end(),
                                    [](std::uint8_t value) { return value != 0; });
      if (drew && level && level->GetCurrentPath())
        ++(level->GetCurrentPath()->IsBorder() ? shotsDrawingBorders : shotsColouring);
    }
    Quit();
    return shots;
  }

  int framesRedrawnInPart = 0;
  int shotsDrawingBorders = 0;
  int shotsColouring = 0;
};

TEST_P(DrawingPassesTest, LimitedPassesMatchFullScreenPassesPixelForPixel) {
  const std::vector<ReadBack> full = Play(false);
  ASSERT_EQ(framesRedrawnInPart, 0) << "full-screen passes redraw the whole screen every frame";
  const std::vector<ReadBack> limited = Play(true);
  EXPECT_GT(framesRedrawnInPart, 0) << "every frame was redrawn whole: the comparison says nothing";
  // Counted over both plays: the comparison means something only if lines and areas were drawn.
  EXPECT_GT(shotsDrawingBorders, 0) << "no border line was drawn in the frames read back";
  EXPECT_GT(shotsColouring, 0) << "no area was coloured in the frames read back";
  ASSERT_EQ(full.size(), limited.size());
  ASSERT_FALSE(full.empty());
  for (std::size_t i = 0; i < full.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(full[i].frame));
    ASSERT_EQ(full[i].frame, limited[i].frame);
    EXPECT_TRUE(full[i].drawing.pixels == limited[i].drawing.pixels);
    EXPECT_TRUE(full[i].screen.pixels == limited[i].screen.pixels);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawingPassesTest,
                         ::testing::Values(Mode{"classic", {}, GameMode::classic},
                                           Mode{"free", {{"gameplay_gameMode", "1"}}, GameMode::free}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace pb
