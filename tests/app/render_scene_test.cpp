// What the player sees, read back from the GPU: the drawing textures, the screen and the photographs.
#include <gtest/gtest.h>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/level_exercise_controller.h"
#include "content/render_controller.h"
#include "levels/directories.h"
#include "levels/large_level_data.h"
#include "platform/error_log.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/png.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/app/game_scene_fixture.h"
#include "ui/final_card_service.h"

namespace pb {
namespace {

// Fixture for tests that compare pixels. It launches the game in SetUp and turns world points on a
// path into pixels of a picture read back from the GPU.
class RenderSceneTest : public GameSceneTest {
 protected:
  // The base set-up must come before Launch. A failed ASSERT here makes the test framework skip
  // the test body, so no test goes on to read pixels without graphics.
  void SetUp() override {
    GameSceneTest::SetUp();
    Launch();
    ASSERT_TRUE(app->HasGraphics()) << "headless runs draw on the software rasteriser";
  }

  // Looks the controller up on each call and dereferences it at once, so the game scene has to be
  // active already.
  RenderController& Drawing() { return *app->engine().activeScene().FindComponent<RenderController>(); }
  // Goes through the classic service's current level data, so a classic level must be loaded.
  BasePathItem& Path(int index) { return Classic().LevelData()->GetPathByIndex(index); }

  // The world point at a share of a path's length.
  static Vec3 Along(BasePathItem& path, float fraction) {
    // The share is of the length and not of the number of points: 0.25 on a path of length 8 asks
    // for the point at distance 2. The result is local to the path, hence the transform into world
    // space.
    const Vec2 local = path._path.PointAtDistance(fraction * path._path.Length());
    return path.gameObject().transform().TransformPoint({local.x, local.y, 0});
  }

  // The pixel of a screen-sized image (top row first) where the main camera sees a world point.
  Rgba8 Seen(const Image& image, Vec3 world) {
    // Screen coordinates count y from the bottom while image rows count from the top, so y is
    // flipped: in an image 100 high, y 0 is row 99. The casts drop the fraction to pick the pixel
    // that contains the point.
    const Vec3 screen = Camera::Main(app->engine())->WorldToScreenPoint(world);
    return image.Pixel(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
  }

  // The screen as drawn in the next frame.
  Image NextScreen(bool hold) {
    Image screen;
    // The screen is read inside the rendered callback, during the one frame run below. The
    // subscription is a local like the image it writes to, and is declared after it, so it is
    // destroyed first.
    auto capture =
        app->renderSystem()->OnFrameRendered().Subscribe([&screen] { screen = graphics::ReadScreen(); });
    Frame(hold);
    return screen;
  }

  // Blank means that every byte is 0, alpha included, so opaque black does not count. An image
  // without pixels does count as blank.
  static bool Blank(const Image& image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint8_t byte) { return byte == 0; });
  }
};

TEST_F(RenderSceneTest, ALevelWithoutExerciseShowsTheDefaultPictureAndTextOnTheTaskPanel) {
  PlayUntil("OnLevelStarted", false);
  auto* exercise = app->engine().activeScene().FindComponent<LevelExerciseController>();
  ASSERT_NE(exercise, nullptr);
  // The text is checked twice, once as the controller reports it and once on the label; the
  // picture is checked the same way below, so a value that is chosen but not shown fails.
  EXPECT_EQ(exercise->ExerciseText(), "draw smth");
  EXPECT_EQ(exercise->_exerciseText->text(), "draw smth");
  ASSERT_NE(exercise->ExerciseImage(), nullptr) << "the default picture";
  EXPECT_EQ(exercise->exerciseImage->texture, exercise->ExerciseImage());
  ASSERT_NE(exercise->avatarImage->texture, nullptr) << "the first level's fake user";

  // The white panel on screen, over the paper, once it has come up.
  for (int i = 0; i < 60 && exercise->canvasGroup().alpha < 1; ++i) Frame(false);
  // Measured only after the fade-in loop above, since a half-transparent panel would mix with the
  // paper and miss pure white.
  const Rect panel = exercise->gameObject().GetComponent<RectTransform>()->ScreenRect();
  const Image screen = NextScreen(false);
  const auto pixel = [&screen](Vec2 at) {
    return screen.Pixel(static_cast<int>(at.x), screen.height - 1 - static_cast<int>(at.y));
  };
  // The two samples lie 20 pixels either side of the panel's right edge at mid-height, so they
  // check where the panel ends as well as its colour.
  EXPECT_EQ(pixel({panel.xMax() - 20, panel.center().y}), (Rgba8{255, 255, 255, 255})) << "the panel";
  EXPECT_NE(pixel({panel.xMax() + 20, panel.center().y}), (Rgba8{255, 255, 255, 255})) << "the paper";
}

TEST_F(RenderSceneTest, TheDrawingHoldsTheLineUpToThePencilAndNothingBeyond) {
  PlayUntil("OnColoringStageStarted:0");
  BasePathItem& border = Path(0);
  // Steps until half of path 0 is drawn; the limit of 200 frames turns a stalled drawing into a
  // failure instead of an endless loop.
  for (int i = 0; i < 200 && border.SegmentTime() < 0.5f; ++i) Frame();
  ASSERT_GE(border.SegmentTime(), 0.5f);
  // The upper limit protects the samples further down: the nearest point expected to be undrawn is
  // at 0.8, so the pencil must still be clear of it.
  ASSERT_LT(border.SegmentTime(), 0.7f);
  const Image drawing = graphics::ReadPixels(*Drawing().LastTexture());
  // The last sample stops at 0.4, short of the 0.5 guaranteed above, which leaves room for the end
  // of the line.
  for (float drawn : {0.1f, 0.25f, 0.4f}) {
    SCOPED_TRACE(drawn);
    EXPECT_EQ(Seen(drawing, Along(border, drawn)), (Rgba8{0x20, 0x20, 0x20, 255}))
        << "drawn in the line's colour";
  }
  for (float ahead : {0.8f, 0.95f}) {
    SCOPED_TRACE(ahead);
    // In this texture the part not yet reached reads as opaque black, not as transparent.
    EXPECT_EQ(Seen(drawing, Along(border, ahead)), (Rgba8{0, 0, 0, 255})) << "not yet drawn";
  }
}

TEST_F(RenderSceneTest, AFinishedPathShowsItsPictureInTheChosenColourAndAnUnfinishedOneNothing) {
  // When path 1 starts, path 0 is finished and path 2 has not been touched, which gives one
  // example of each state.
  PlayUntil("OnStartPath:1");
  for (int i = 0; i < 100; ++i) Frame(false);  // the finished picture's fade-in ends
  const Image screen = NextScreen(false);
  // The paper colour is sampled from the same picture, so the last check does not depend on what
  // that colour is.
  const Rgba8 paper = Seen(screen, {-2.5f, 3, 0});
  EXPECT_EQ(Seen(screen, Along(Path(0), 0.5f)), (Rgba8{0x20, 0x20, 0x20, 255}));
  EXPECT_EQ(Seen(screen, Along(Path(2), 0.25f)), paper) << "a path not started yet shows nothing";
}

TEST_F(RenderSceneTest, BothTexturesAreBlankAtEveryPathAndLevelBoundary) {
  // Failures are collected by event name and compared once at the end, so one run lists all the
  // boundaries that were not blank.
  std::vector<std::string> notBlank;
  int checks = 0;
  auto check = [&](const char* event) {
    ++checks;
    if (!Blank(graphics::ReadPixels(*Drawing().FirstTexture())) ||
        !Blank(graphics::ReadPixels(*Drawing().LastTexture())))
      notBlank.push_back(event);
  };
  // Subscribed once the game scene exists, after the render controller, so each check sees what its clear
  // left.
  while (!app->engine().activeScene().FindComponent<RenderController>()) Frame(false);
  ClassicLevelService& classic = Classic();
  // Declared after the counters and the check function that its callbacks refer to, so it is
  // destroyed before them.
  SubscriptionBag checks5;
  checks5 += classic.OnPathCompleted.Subscribe([&](BasePathItem&) { check("OnPathCompleted"); });
  checks5 += classic.OnResetDataBetweenPath.Subscribe([&] { check("OnResetDataBetweenPath"); });
  checks5 += classic.OnStartPath.Subscribe([&](BasePathItem&) { check("OnStartPath"); });
  checks5 +=
      classic.OnColoringStageStarted.Subscribe([&](BasePathItem&) { check("OnColoringStageStarted"); });
  checks5 += classic.OnLevelStarted.Subscribe([&] { check("OnLevelStarted"); });
  PlayUntil("PostLevelWon");
  EXPECT_TRUE(notBlank.empty()) << ::testing::PrintToString(notBlank);
  // A start, four path starts, four stages, four completions and three resets between paths.
  EXPECT_EQ(checks, 16);
}

TEST_F(RenderSceneTest, TheCardPhotographIs700SquareAndLargePicturesAreSavedAs512And880Pngs) {
  // Records the size of each photograph, so the comparison also proves that exactly one was taken
  // for the win.
  std::vector<std::pair<int, int>> cards;
  auto card = app->container().Resolve<FinalCardService>().OnScreenShotCalled.Subscribe(
      [&](const Image& image) { cards.emplace_back(image.width, image.height); });
  PlayUntil("PostLevelWon");
  EXPECT_EQ(cards, (std::vector<std::pair<int, int>>{{700, 700}}));

  auto& state = app->container().Resolve<GameStateService>();
  state.ChangeLevelMode(LevelMode::large);
  Large().LoadLevelNow("bigcross", nullptr);
  PlayUntil("large OnPathCompleted:0");
  Directories& folders = app->container().Resolve<Directories>();
  // A file that is missing or does not decode gives 0 by 0, so the size checks fail with a
  // readable value instead of reading an empty optional.
  auto decoded = [](const std::filesystem::path& file) -> std::pair<int, int> {
    const auto bytes = files::ReadWholeFile(file);
    std::string error;
    const auto image = bytes ? DecodePng(*bytes, error) : std::nullopt;
    return image ? std::pair{image->width, image->height} : std::pair{0, 0};
  };
  // With one path done, the screenshot writes the in-progress file alone.
  Large().MakeLevelScreenshot();
  EXPECT_EQ(decoded(folders.GetLargeLevelsInProgressPath("bigcross")), (std::pair{512, 512}));
  EXPECT_FALSE(std::filesystem::exists(folders.GetLargeLevelsCompletedPath("bigcross")))
      << "an unfinished picture has no completed image";

  // Leaves the large mode and enters it again before loading the picture once more, this time to
  // play it to the end.
  state.ChangeLevelMode(LevelMode::classic);
  state.ChangeLevelMode(LevelMode::large);
  Large().LoadLevelNow("bigcross", nullptr);
  PlayUntil("large PostLevelWon");
  // After the win the same call writes both files: in progress at 512 square and completed at 880
  // square.
  Large().MakeLevelScreenshot();
  EXPECT_EQ(decoded(folders.GetLargeLevelsInProgressPath("bigcross")), (std::pair{512, 512}));
  EXPECT_EQ(decoded(folders.GetLargeLevelsCompletedPath("bigcross")), (std::pair{880, 880}));
}

}  // namespace
}  // namespace pb
