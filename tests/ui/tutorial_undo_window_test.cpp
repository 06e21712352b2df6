// The undo tutorial as the game builds it, over the wrong-line pencil on the real services: when it comes
// up, that it is remembered at once, what its own undo button does, and that it keeps out of the way
// while it is not shown.
#include "ui/tutor_undo_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "app/main_level_service.h"
#include "levels/large_levels_service.h"
#include "pencil/hold_area_ui_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "tests/pencil/pencil_controller_fixture.h"
#include "ui/builders/level_controls_builder.h"
#include "ui/builders/tutorial_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/tutorial_service.h"
#include "ui/tutorial_undo_button_controller.h"

namespace pb {
namespace {

using testing::Line;
using Kind = PointerEvent::Kind;

constexpr PixelSize kScreen{540, 960};
// The wrong line grows 2 / 15 units a frame: this many frames past the end leave about three units.
constexpr int kLongOverrun = 23;

class UndoTutorialTest : public testing::PencilControllerFixture {
 protected:
  void SetUp() override {
    StartGame(GameMode::wrongLine);
    Main().CurrentLevelService = &Classic();
    _asked = Tutorial().ShowUndoTutorial.Subscribe([this] { ++asked; });
    holdArea = container
                   .Instantiate(engine.activeScene(), nullptr, "HoldArea",
                                [](GameObject& object) { object.AddComponent<HoldAreaUIController>(); })
                   .GetComponent<HoldAreaUIController>();
  }

  // The interface canvas with the tutorial on it, as the game instantiates it.
  void BuildInterface() {
    container.Instantiate(engine.activeScene(), nullptr, "Interface", [this](GameObject& root) {
      root.AddComponent<RectTransform>();
      root.AddComponent<Canvas>().SetTargetSizeForTests(kScreen);
      root.AddComponent<PointerEventSystem>();
      window = &BuildUndoTutorial(root, UiLook{});
    });
  }

  MainLevelService& Main() { return container.Resolve<MainLevelService>(); }
  // The window while it lives; null once it has been destroyed.
  TutorUndoWindow* Window() { return engine.activeScene().FindComponent<TutorUndoWindow>(true); }
  bool Stored() { return preferences.GetInt(TutorialService::UndoTutorialShownKey, 0) != 0; }

  // Draws the path to its end, holds on for `overrun` frames and lifts the finger: the path finishes.
  void DrawWithOverrun(int index, int overrun) {
    BasePathItem& path = StartPath(index);
    UntilSettled();
    held = true;
    for (int i = 0; i < 600 && path.SegmentTime() <= 0.99f; ++i) Frame();
    Frames(overrun);
    held = false;
    Frame();
    ASSERT_TRUE(finished) << "path " << index << " never finished";
  }

  void FramesUntil(const std::function<bool()>& condition, int limit = 120) {
    for (int i = 0; i < limit && !condition(); ++i) Frame();
  }

  static bool Shown(const BaseUiItem& item) {
    const GroupState groups = ResolveGroups(item.gameObject());
    return groups.alpha >= 1 && groups.interactable && groups.blocksRaycasts;
  }
  static bool Hidden(const BaseUiItem& item) {
    const GroupState groups = ResolveGroups(item.gameObject());
    return groups.alpha == 0 && !groups.interactable && !groups.blocksRaycasts;
  }

  static Vec2 WindowPoint(Vec2 screen) { return {screen.x, static_cast<float>(kScreen.height) - screen.y}; }
  static Vec2 WindowCentre(const GameObject& object) {
    return WindowPoint(object.GetComponent<RectTransform>()->ScreenRect().center());
  }
  void Tap(Vec2 point) {
    engine.pointer().Push({Kind::down, point});
    engine.pointer().Push({Kind::up, point});
    Frame();
  }
  // Presses at the point and reports whether the press reached the game (the hold area); then lifts.
  bool PressReachesTheGame(Vec2 point) {
    engine.pointer().Push({Kind::down, point});
    Frame();
    const bool holding = holdArea->IsHoldingNow();
    engine.pointer().Push({Kind::up, point});
    Frame();
    return holding;
  }

  HoldAreaUIController* holdArea = nullptr;
  TutorUndoWindow* window = nullptr;
  int asked = 0;

 private:
  Subscription _asked;
};

TEST_F(UndoTutorialTest, AFirstLongWrongLineShowsTheWindowAndIsRememberedBeforeThePlayerActs) {
  BuildInterface();
  Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})});
  Frame();
  ASSERT_TRUE(Hidden(*window));
  ASSERT_FALSE(preferences.HasKey(TutorialService::UndoTutorialShownKey));

  DrawWithOverrun(0, kLongOverrun);
  // Stored on the frame the line ended: a game killed now never shows the tutorial again.
  EXPECT_TRUE(Stored());
  EXPECT_TRUE(TutorialService(Classic(), preferences).UndoTutorialShown());
  FramesUntil([this] { return Shown(*window); });
  EXPECT_TRUE(Shown(*window));

  // It stays up until its own button is used, and is asked for only once.
  DrawWithOverrun(1, kLongOverrun);
  Frames(30);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Window(), window);
  EXPECT_TRUE(Shown(*window));
}

TEST_F(UndoTutorialTest, AShortWrongLineDoesNotShowIt) {
  BuildInterface();
  Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})});
  DrawWithOverrun(0, 4);
  Frames(30);
  EXPECT_TRUE(Hidden(*window));
  EXPECT_FALSE(Stored());
}

TEST_F(UndoTutorialTest, APlayerWhoFindsTheUndoButtonFirstNeverSeesIt) {
  BuildInterface();
  Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})});
  StartPath(0);
  // What the regular undo button asks for.
  Classic().RestartStageClicked();
  EXPECT_TRUE(Stored());

  DrawWithOverrun(0, kLongOverrun);
  Frames(30);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(Hidden(*window));
}

TEST_F(UndoTutorialTest, AWindowMadeWhenTheTutorialIsDoneRemovesItself) {
  preferences.SetInt(TutorialService::UndoTutorialShownKey, 1);
  BuildInterface();
  Frame();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(engine.activeScene().FindComponent<TutorialUndoButtonController>(true), nullptr);
  // Its subscription went with it.
  Tutorial().ShowUndoTutorial.Raise();
  Frame();
}

TEST_F(UndoTutorialTest, HiddenItLetsPressesThroughAndShownItTakesThemAll) {
  BuildInterface();
  Frame();
  const Vec2 middle = WindowPoint({kScreen.width / 2.0f, kScreen.height / 2.0f});
  const Vec2 undoPlace = WindowCentre(window->_tutorialUndoButtonController->gameObject());
  EXPECT_TRUE(PressReachesTheGame(middle));
  EXPECT_TRUE(PressReachesTheGame(undoPlace)) << "the hidden button covers the regular one";

  Tutorial().ShowUndoTutorial.Raise();
  FramesUntil([this] { return Shown(*window); });
  ASSERT_TRUE(Shown(*window));
  // Nothing is drawn while the tutorial is up, and a tap beside its button does not end it.
  EXPECT_FALSE(PressReachesTheGame(middle));
  Tap(middle);
  Frame();
  EXPECT_EQ(Window(), window);
  EXPECT_TRUE(Shown(*window));
}

enum class Moment { drawingTheNextPath, inTheLargeMode, duringTheWin };

struct UndoCase {
  std::string name;
  Moment moment;
  int classicRestarts;
  int largeRestarts;
  friend void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialUndoButtonTest : public UndoTutorialTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(TutorialUndoButtonTest, RestartsTheCurrentStageOnlyWhilePlayingAndEndsTheTutorial) {
  const UndoCase& c = GetParam();
  BuildInterface();
  const bool lastPathGoesWrong = c.moment == Moment::duringTheWin;
  if (lastPathGoesWrong)
    Level({Line({-2, 0}, {2, 0})});
  else
    Level({Line({-2, 0}, {2, 0}), Line({0, -2}, {0, 2})});
  DrawWithOverrun(0, kLongOverrun);
  // What the colouring manager does with a finished path: the next one starts, or the level is won.
  Classic().CompletePath(Path(0));
  ASSERT_EQ(State().LevelWonState(), lastPathGoesWrong);
  if (c.moment == Moment::inTheLargeMode)
    Main().CurrentLevelService = &container.Resolve<LargeLevelsService>();
  FramesUntil([this] { return Shown(*window); });
  ASSERT_TRUE(Shown(*window));

  int classicRestarts = 0, largeRestarts = 0;
  SubscriptionBag restarts;
  restarts += Classic().OnRestartStageClicked.Subscribe([&] { ++classicRestarts; });
  restarts +=
      container.Resolve<LargeLevelsService>().OnRestartStageClicked.Subscribe([&] { ++largeRestarts; });
  Tap(WindowCentre(window->_tutorialUndoButtonController->gameObject()));
  EXPECT_EQ(classicRestarts, c.classicRestarts);
  EXPECT_EQ(largeRestarts, c.largeRestarts);
  Frame();
  EXPECT_EQ(Window(), nullptr) << "the tutorial is over once its button is used";
  EXPECT_TRUE(Stored());
}

INSTANTIATE_TEST_SUITE_P(Moments, TutorialUndoButtonTest,
                         ::testing::Values(UndoCase{"DrawingTheNextPath", Moment::drawingTheNextPath, 1, 0},
                                           UndoCase{"InTheLargeMode", Moment::inTheLargeMode, 0, 1},
                                           UndoCase{"DuringTheWin", Moment::duringTheWin, 0, 0}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// Where the tutorial's button lies on phones of both shapes, with a notch: on the regular undo button's
// place under the safe area.
struct ScreenCase {
  std::string name;
  PixelSize screen;
  float topInset;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class UndoTutorialLayoutTest : public UndoTutorialTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UndoTutorialLayoutTest, TheButtonCoversTheRegularUndoButtonsPlace) {
  const ScreenCase& c = GetParam();
  GameObject& root =
      container.Instantiate(engine.activeScene(), nullptr, "Interface", [&](GameObject& object) {
        object.AddComponent<RectTransform>();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.SetTargetSizeForTests(c.screen);
        canvas.topInset = c.topInset;
        window = &BuildUndoTutorial(object, UiLook{});
      });
  const float scale = root.GetComponent<Canvas>()->ScaleFactor();
  using namespace level_controls_layout;
  const Rect button =
      window->_tutorialUndoButtonController->gameObject().GetComponent<RectTransform>()->ScreenRect();
  const float top = static_cast<float>(c.screen.height) - c.topInset - kUndoTop * scale;
  EXPECT_NEAR(button.x, kUndoLeft * scale, 0.01f);
  EXPECT_NEAR(button.y + button.height, top, 0.01f);
  EXPECT_NEAR(button.width, kUndoSize * scale, 0.01f);
  EXPECT_NEAR(button.height, kUndoSize * scale, 0.01f);

  // The dim covers the whole screen, notch included.
  const Rect dim = window->gameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(dim, (Rect{0, 0, static_cast<float>(c.screen.width), static_cast<float>(c.screen.height)}));
}

INSTANTIATE_TEST_SUITE_P(Screens, UndoTutorialLayoutTest,
                         ::testing::Values(ScreenCase{"Tall1080x2400", {1080, 2400}, 120},
                                           ScreenCase{"Classic1080x1920", {1080, 1920}, 0},
                                           ScreenCase{"Small540x960", {540, 960}, 40}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace pb
