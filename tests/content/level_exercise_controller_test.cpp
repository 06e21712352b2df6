// The classic level's task panel as the game builds it: what it shows for each level, when it comes and
// goes with the level's events, and the invented player's avatar on it.
#include "content/level_exercise_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/level_data.h"
#include "platform/error_log.h"
#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_graphic.h"
#include "tests/support/interface_fixture.h"
#include "ui/builders/level_exercise_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/fake_user_service.h"

namespace pb {
namespace {

// Sets up the services, the look and the panel once per test. Tests then raise events of the
// classic level service and read the panel's state, mostly after stepping frames.
class LevelExerciseControllerTest : public ::testing::Test, public testing::InterfaceFixture {
 protected:
  LevelExerciseControllerTest() : InterfaceFixture({.sdk = std::nullopt}) {}

  void SetUp() override {
    std::string error;
    // A hidden 64 by 64 context comes first. The assertion ends SetUp with the reason if none can
    // be made, before the rest is built on it.
    context = GraphicsContext::Create({.width = 64, .height = 64, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    UseSdk({});
    // Registrations must all be made before BuildServices below; the three flags leave those core
    // services out.
    testing::RegisterCoreServices(container, {engine, assets, preferences, sequence, largeConfigs},
                                  {.coloring = false, .gameState = false, .settings = false});
    container.Register<TextResources>(
        [](Container&) { return std::make_unique<TextResources>(PB_CONTENT_DIR); });
    // Three users, so the choice can be seen to repeat after the third. The last has no avatar
    // image, for the empty frame case.
    container.Register<FakeUserService>([](Container& c) {
      return std::make_unique<FakeUserService>(
          std::vector<FakeUserData>{{.Nickname = "DoodleFrog", .Avatar = {.image = "avatar_00.png"}},
                                    {.Nickname = "PixelPanda", .Avatar = {.image = "avatar_01.png"}},
                                    {.Nickname = "Faceless", .Avatar = {}}},
          c.Resolve<ClassicLevelService>());
    });
    BuildServices();
    look = LoadUiLook(PB_CONTENT_DIR, "en", true);
    // The look is loaded beforehand because the builder reads it inside this callback, which also
    // stores the panel pointer used by every test. Fixing the canvas size keeps the layout
    // independent of the 64 by 64 context.
    container.Instantiate(engine.activeScene(), nullptr, "LevelExercise", [this](GameObject& root) {
      panel = &BuildLevelExercise(root, look);
      root.GetComponent<Canvas>()->SetTargetSizeForTests(kScreen);
    });
    Frame();
  }

  // A level with this exercise comes.
  void NewLevel(std::string text, std::shared_ptr<Texture> image) {
    // Each call adds another level object, and the exercise is filled in before the event is
    // raised, since the panel reads it from the data passed along.
    auto& data = engine.activeScene().CreateObject("level").AddComponent<LevelData>();
    data.LevelExerciseData.ExerciseText = std::move(text);
    data.LevelExerciseData.ExerciseImage = std::move(image);
    Classic().OnLevelDataUpdated.Raise(data);
  }

  // Not the opposite of Hidden: halfway through a fade both are false. Tests of a settled panel
  // therefore check the two separately.
  bool Shown() const { return panel->canvasGroup().alpha >= 1 && panel->IsShownNow() == true; }
  bool Hidden() const { return panel->canvasGroup().alpha == 0 && !panel->canvasGroup().interactable; }

  LevelExerciseController* panel = nullptr;
};

TEST_F(LevelExerciseControllerTest, ShowsTheLevelsExerciseOrTheDefaults) {
  const std::shared_ptr<Texture> house = Texture::FromImage(Image::Blank(4, 4, ImageFormat::rgba32));
  const std::shared_ptr<Texture> palette = look.Icon("palette");
  ASSERT_NE(palette, nullptr);
  // Text and image fall back independently, which the four combinations cover. The levels arrive
  // one after another on the same panel, so a value left over from the previous level would show,
  // as when the house is followed by the palette.
  const struct {
    const char* text;
    std::shared_ptr<Texture> image;
    const char* shownText;
    std::shared_ptr<Texture> shownImage;
  } levels[] = {
      {"Draw a house", house, "Draw a house", house},
      {"", nullptr, "draw smth", palette},
      {"Colour the sun", nullptr, "Colour the sun", palette},
      {"", house, "draw smth", house},
  };
  for (const auto& level : levels) {
    SCOPED_TRACE(level.shownText);
    NewLevel(level.text, level.image);
    EXPECT_EQ(panel->ExerciseText(), level.shownText);
    EXPECT_EQ(panel->_exerciseText->text(), level.shownText);
    EXPECT_EQ(panel->ExerciseImage(), level.shownImage);
    EXPECT_EQ(panel->exerciseImage->texture, level.shownImage);
    EXPECT_TRUE(panel->exerciseImage->enabled());
  }
}

// --- coming and going with the level ---

enum class LevelEvent { started, won, finished, settle };

// A sequence of events and the state expected once everything has settled. Without a settle
// between two events, the second arrives while the first one's transition is still running.
struct PresenceCase {
  const char* name;
  std::vector<LevelEvent> events;  // `settle` lets every transition end
  bool shown;
};
void PrintTo(const PresenceCase& c, std::ostream* out) { *out << c.name; }

class LevelExercisePresenceTest : public LevelExerciseControllerTest,
                                  public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(LevelExercisePresenceTest, FollowsTheClassicLevel) {
  for (LevelEvent event : GetParam().events) {
    switch (event) {
      case LevelEvent::started:
        Classic().OnLevelStarted.Raise();
        break;
      case LevelEvent::won:
        Classic().OnLevelWon.Raise();
        break;
      case LevelEvent::finished:
        Classic().OnLevelFinished.Raise();
        break;
      case LevelEvent::settle:
        Frames(60);
        break;
    }
    // One frame after each event lets its transition begin before the next event interrupts it.
    Frame();
  }
  // Sixty more frames end any transition, so only the final state is judged; checking both
  // predicates rules out a panel stuck halfway.
  Frames(60);
  EXPECT_EQ(Shown(), GetParam().shown);
  EXPECT_EQ(Hidden(), !GetParam().shown);
}

using enum LevelEvent;
// The win and the finish differ while the panel is still coming up: {started, won} leaves it
// shown, but {started, finished} hides it. A win hides it only after it has settled, and a new
// start brings it back even in the middle of that fade.
INSTANTIATE_TEST_SUITE_P(
    Events, LevelExercisePresenceTest,
    ::testing::Values(PresenceCase{"HiddenUntilALevelStarts", {}, false},
                      PresenceCase{"ALevelStartShowsIt", {started}, true},
                      PresenceCase{"TheWinFadesItAway", {started, settle, won}, false},
                      PresenceCase{"AWinWhileItComesUpLeavesItUp", {started, won}, true},
                      PresenceCase{"TheFinishCutsItsComingShort", {started, finished}, false},
                      PresenceCase{"TheNextStartCutsTheWinsFadeShort", {started, settle, won, started}, true},
                      PresenceCase{"AFinishAfterTheWin", {started, settle, won, settle, finished}, false},
                      PresenceCase{"TheNextLevel", {started, settle, won, settle, finished, started}, true}),
    [](const auto& param) { return std::string(param.param.name); });

// After three frames of the win's fade the alpha must lie strictly between 0 and 1, which rules
// out both an instant cut and a fade that never began.
TEST_F(LevelExerciseControllerTest, ALevelStartBringsItAtOnceAndTheWinFadesItOverTime) {
  Classic().OnLevelStarted.Raise();
  Frame();
  EXPECT_GT(panel->canvasGroup().alpha, 0) << "it comes in the first frame";
  Frames(60);
  ASSERT_TRUE(Shown());
  Classic().OnLevelWon.Raise();
  Frames(3);
  EXPECT_GT(panel->canvasGroup().alpha, 0) << "still fading";
  EXPECT_LT(panel->canvasGroup().alpha, 1);
}

// --- the invented player ---

TEST_F(LevelExerciseControllerTest, TheAvatarFollowsThePublishedUser) {
  ErrorLogCapture log;
  auto& users = container.Resolve<FakeUserService>();
  EXPECT_FALSE(panel->avatarImage->enabled()) << "nobody before the first level";
  std::vector<const Texture*> avatars;
  // With three users, level 3 comes back to the user of level 0, so the first and last textures
  // must be the same object. Level 2, the user without an avatar, is kept for the end.
  for (int level : {0, 1, 3}) {
    SCOPED_TRACE(level);
    Classic().SetLevelIndex(level);
    // No frame is stepped before the checks: the avatar has to be in place by the time Raise
    // returns.
    Classic().OnLevelStarted.Raise();
    ASSERT_TRUE(panel->avatarImage->enabled());
    ASSERT_NE(panel->avatarImage->texture, nullptr);
    avatars.push_back(panel->avatarImage->texture.get());
  }
  EXPECT_NE(avatars[0], avatars[1]);
  EXPECT_EQ(avatars[0], avatars[2]) << "loaded once per user";
  EXPECT_EQ(users.GetCurrentFakeUserData().Nickname, "DoodleFrog");

  // The new user is published without a level start, so the panel must react to the user change
  // itself. The empty log shows that a missing avatar isn't treated as an error.
  Classic().SetLevelIndex(2);
  users.SetNextUserData();
  EXPECT_FALSE(panel->avatarImage->enabled()) << "a user without an avatar leaves the frame empty";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelExerciseControllerTest, TouchesGoThroughThePanelToThePicture) {
  Classic().OnLevelStarted.Raise();
  Frames(60);
  int graphics = 0;
  // The canvas sits two levels above the panel's object, so the walk covers the whole panel, not
  // just the controller's part.
  VisitCanvasElements(*panel->gameObject().parent()->parent()->GetComponent<Canvas>(),
                      [&graphics](UIGraphic& graphic, const ElementContext&) {
                        ++graphics;
                        EXPECT_FALSE(graphic.raycastTarget) << graphic.gameObject().name();
                      });
  // Without this count the test would also pass if the walk met no graphics at all.
  EXPECT_GT(graphics, 0);
}

}  // namespace
}  // namespace pb
