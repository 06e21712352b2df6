// The controls of a level as the interface builds them: the next-step button of the free colouring modes
// (when it comes up and goes, whom its press asks for the next step, that a drawing finger cannot press
// it), the level number, the undo button and the first level's hint.
#include "ui/next_step_button.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "tests/ui/level_controls_fixture.h"
#include "ui/level_show_num_ui_controller.h"
#include "ui/tap_to_start_ui_controller.h"
#include "ui/undo_button_controller.h"

namespace pb {
namespace {

using Kind = PointerEvent::Kind;

enum class Mode { classic, large };
enum class Reset { betweenPaths, betweenLevels };

class NextStepButtonTest : public ::testing::Test, public testing::LevelControlsFixture {
 protected:
  NextStepButton& Button() { return *controls.nextStep; }
  // The two services have different types, and the conditional operator needs a common one.
  // Casting one side to the interface makes the other convert to it as well.
  ILevelService& Service(Mode mode) {
    return mode == Mode::classic ? static_cast<ILevelService&>(Classic()) : Large();
  }
  // The classic service raises the event even when a test has made the large one current. The
  // button comes up for either service's event, whichever of them is current.
  void ShowButton() {
    Classic().MostOfAreasCompleted();
    FramesUntil([this] { return Shown(Button()); });
    ASSERT_TRUE(Shown(Button()));
  }
  // What a press at the button's centre would land on now.
  UIGraphic* PressTarget() {
    // Asks the pointer system afresh at each call, so the answer follows the button's present
    // state: it changes when a finger starts to draw and again when it lifts.
    return PointerEventSystem::Find(engine)->RaycastTop(WindowCentre(Button().gameObject()));
  }
};

struct ResetCase {
  const char* name;
  Mode mode;
  Reset reset;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in a
// failure in place of the struct's raw bytes.
void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

class NextStepButtonResetTest : public NextStepButtonTest, public ::testing::WithParamInterface<ResetCase> {
 protected:
  // Raises the event directly, without completing a path or a level, so what is tested is the
  // button's own answer to that event from that service.
  void RaiseReset() {
    ILevelService& service = Service(GetParam().mode);
    if (GetParam().reset == Reset::betweenPaths)
      service.OnResetDataBetweenPath.Raise();
    else
      service.OnResetDataBetweenLevels.Raise();
  }
};

TEST_P(NextStepButtonResetTest, ComesUpWhenMostAreasAreColouredAndGoesAtEveryReset) {
  ILevelService& service = Service(GetParam().mode);
  EXPECT_TRUE(Hidden(Button()));
  service.MostOfAreasCompleted();
  FramesUntil([this] { return Shown(Button()); });
  EXPECT_TRUE(Shown(Button()));
  RaiseReset();
  // No frame has run since the reset. The press is blocked in the same call, while the fade out
  // still takes the frames below.
  EXPECT_FALSE(Button().canvasGroup().interactable) << "not pressable from the reset on";
  FramesUntil([this] { return Hidden(Button()); });
  EXPECT_TRUE(Hidden(Button()));

  // A reset cuts off the button's way in.
  service.MostOfAreasCompleted();
  // One frame puts the button in the middle of its way in, which is the state the second reset has
  // to cut off.
  Frame();
  RaiseReset();
  // A fixed wait and not a wait for Hidden: a way in that went on after the reset would have time
  // to finish and be caught.
  Frames(60);
  EXPECT_TRUE(Hidden(Button()));
}

INSTANTIATE_TEST_SUITE_P(
    Events, NextStepButtonResetTest,
    ::testing::Values(ResetCase{"ClassicBetweenPaths", Mode::classic, Reset::betweenPaths},
                      ResetCase{"ClassicBetweenLevels", Mode::classic, Reset::betweenLevels},
                      ResetCase{"LargeBetweenPaths", Mode::large, Reset::betweenPaths},
                      ResetCase{"LargeBetweenLevels", Mode::large, Reset::betweenLevels}),
    testing::CaseName<ResetCase>);

struct CurrentCase {
  const char* name;
  Mode current;
};
void PrintTo(const CurrentCase& c, std::ostream* out) { *out << c.name; }

class NextStepButtonClickTest : public NextStepButtonTest,
                                public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(NextStepButtonClickTest, ATapAsksTheCurrentLevelServiceAndHidesTheButton) {
  int classicSteps = 0, largeSteps = 0;
  auto classicProbe = Classic().OnNextStepClicked.Subscribe([&] { ++classicSteps; });
  auto largeProbe = Large().OnNextStepClicked.Subscribe([&] { ++largeSteps; });
  // Changes the current service alone, without a mode change. ShowButton then raises the classic
  // event in both cases, so the large case proves that the press goes to the current service and
  // not to the one that brought the button up.
  Main().CurrentLevelService = &Service(GetParam().current);
  ShowButton();
  Tap(Button().gameObject());
  EXPECT_EQ(classicSteps, GetParam().current == Mode::classic ? 1 : 0);
  EXPECT_EQ(largeSteps, GetParam().current == Mode::large ? 1 : 0);
  EXPECT_FALSE(Button().canvasGroup().interactable);
  FramesUntil([this] { return Hidden(Button()); });
  EXPECT_TRUE(Hidden(Button()));
  // The counters are not reset, so a sum that stays at 1 shows that the second tap reached neither
  // service.
  Tap(Button().gameObject());
  EXPECT_EQ(classicSteps + largeSteps, 1) << "a hidden button takes no taps";
}

INSTANTIATE_TEST_SUITE_P(Services, NextStepButtonClickTest,
                         ::testing::Values(CurrentCase{"Classic", Mode::classic},
                                           CurrentCase{"Large", Mode::large}),
                         testing::CaseName<CurrentCase>);

TEST_F(NextStepButtonTest, ADrawingFingerCannotPressItATapAfterLiftingDoes) {
  int steps = 0;
  auto probe = Classic().OnNextStepClicked.Subscribe([&] { ++steps; });
  ShowButton();
  UIGraphic* image = Button().gameObject().GetComponent<UIImageElement>();
  EXPECT_EQ(PressTarget(), image);

  const Vec2 onButton = WindowCentre(Button().gameObject());
  // The press begins away from the button and becomes a hold, as the check below confirms. From
  // then on the button must not be the target, or the drawing finger could trigger it.
  Push(Kind::down, {270, 300});
  Frame();
  ASSERT_TRUE(holdArea->IsHoldingNow());
  EXPECT_NE(PressTarget(), image) << "the button lets the pointer through while a finger draws";
  Push(Kind::move, onButton);
  Frame();
  EXPECT_TRUE(holdArea->IsHoldingNow()) << "sliding onto the button keeps drawing";
  // The finger goes up over the button but went down elsewhere, so this is no click and `steps`
  // stays 0. The button becomes the press target again once the hold has ended.
  Push(Kind::up, onButton);
  Frame();
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(PressTarget(), image);

  // Now both halves of the press fall on the button, which is what counts as a click: `steps` goes
  // from 0 to 1.
  Push(Kind::down, onButton);
  Frame();
  EXPECT_FALSE(holdArea->IsHoldingNow()) << "the press is the button's, not a hold";
  Push(Kind::up, onButton);
  Frame();
  EXPECT_EQ(steps, 1);
}

// The level number: "关卡" and the shown number, whatever the language.
class LevelNumberTest : public ::testing::Test, public testing::LevelControlsFixture {
 protected:
  // The stored number has to be there before the services are built, so it goes through the
  // fixture's constructor. With 12 stored the first level reads 12, and the move to the next level
  // makes it 13.
  LevelNumberTest() : LevelControlsFixture({}, {{ClassicLevelService::LevelShowKey, 12}}) {}

  LevelShowNumUIController& Number() { return *controls.levelNumber; }
  std::string Text() { return Number().levelNum->text(); }
};

TEST_F(LevelNumberTest, ShowsTheShownLevelAtEachStartAndLeavesAtTheWin) {
  EXPECT_TRUE(Hidden(Number())) << "no number before a level";
  StartLevel();
  EXPECT_EQ(Text(), "关卡12");
  FramesUntil([this] { return Shown(Number()); });
  EXPECT_TRUE(Shown(Number()));

  WinLevel();
  FramesUntil([this] { return Hidden(Number()); });
  EXPECT_TRUE(Hidden(Number()));

  Classic().NextLevelClicked();
  FramesUntil([this] { return Shown(Number()); });
  EXPECT_TRUE(Shown(Number()));
  EXPECT_EQ(Text(), "关卡13");
}

TEST_F(LevelNumberTest, ALevelLetGoDuringTheNumbersFadeInHidesItAtOnce) {
  StartLevel();
  Frame();
  ASSERT_TRUE(Number().InTransitionNow()) << "the number is still fading in";
  Classic().OnLevelFinished.Raise();
  // Waits for the end of whatever transition is running and then looks at the result. Had the fade
  // in gone on, it would have ended with the number shown.
  FramesUntil([this] { return !Number().InTransitionNow(); });
  EXPECT_TRUE(Hidden(Number()));
}

// The undo button at the upper left.
class UndoButtonTest : public ::testing::Test, public testing::LevelControlsFixture {
 protected:
  UndoButtonController& Undo() { return *controls.undo; }
};

TEST_F(UndoButtonTest, ComesWithEachLevelStartAndGoesAtTheWinAndWhenTheLevelIsLetGo) {
  EXPECT_TRUE(Hidden(Undo()));
  StartLevel();
  FramesUntil([this] { return Shown(Undo()); });
  EXPECT_TRUE(Shown(Undo()));
  WinLevel();
  EXPECT_FALSE(Undo().canvasGroup().interactable) << "not pressable from the win on";
  FramesUntil([this] { return Hidden(Undo()); });
  EXPECT_TRUE(Hidden(Undo()));

  // Let go while it is still coming up: it goes at once all the same.
  Classic().OnLevelStarted.Raise();
  // The start event was raised by hand, so the button comes up again without a new load. One frame
  // later it must still be in transition, or the case of a level let go halfway would not be
  // tested.
  Frame();
  ASSERT_TRUE(Undo().InTransitionNow());
  Classic().OnLevelFinished.Raise();
  FramesUntil([this] { return !Undo().InTransitionNow(); });
  EXPECT_TRUE(Hidden(Undo()));
}

enum class Moment { playing, betweenPaths, largeWon, classicWon };

// One tap's setting and its expected outcome: the service that is current, the moment of the tap,
// and how many restart requests each of the two services should get.
struct UndoCase {
  const char* name;
  Mode current;
  Moment moment;
  int classicRestarts;
  int largeRestarts;
};
void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }

class UndoClickTest : public UndoButtonTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoClickTest, ATapRestartsTheCurrentStageOnlyWhileAPathIsInPlayAndTheLevelIsNotWon) {
  const UndoCase& c = GetParam();
  int classicRestarts = 0, largeRestarts = 0;
  auto classicProbe = Classic().OnRestartStageClicked.Subscribe([&] { ++classicRestarts; });
  auto largeProbe = Large().OnRestartStageClicked.Subscribe([&] { ++largeRestarts; });
  StartLevel();
  FramesUntil([this] { return Shown(Undo()); });
  // The level is started on the classic service in the large cases too, since that start brings
  // the button up. Only then is the current service exchanged, so the tap is answered on behalf of
  // the large one.
  if (c.current == Mode::large) Main().CurrentLevelService = &Large();
  switch (c.moment) {
    case Moment::playing:
      break;
    case Moment::betweenPaths:
      // Raising the event alone puts the game between two paths without winning the level.
      // Completing the level's only path for real would win it and turn this into another case.
      Classic().OnPathCompleted.Raise(*Classic().LevelData()->GetCurrentPath());
      break;
    case Moment::largeWon:
      Large().OnLevelWon.Raise();
      break;
    case Moment::classicWon:
      WinLevel();
      break;
  }
  Tap(Undo().gameObject());
  EXPECT_EQ(classicRestarts, c.classicRestarts);
  EXPECT_EQ(largeRestarts, c.largeRestarts);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, UndoClickTest,
    ::testing::Values(UndoCase{"PlayingClassic", Mode::classic, Moment::playing, 1, 0},
                      UndoCase{"PlayingLarge", Mode::large, Moment::playing, 0, 1},
                      UndoCase{"BetweenPaths", Mode::classic, Moment::betweenPaths, 0, 0},
                      // The button stays up for a large win: only the won state holds the undo back.
                      UndoCase{"DuringALargeWin", Mode::large, Moment::largeWon, 0, 0},
                      UndoCase{"DuringTheWinAnimation", Mode::classic, Moment::classicWon, 0, 0}),
    testing::CaseName<UndoCase>);

// The first level's hint: only on shown level 1 with border lines to draw, until the first touch.
struct HintCase {
  const char* name;
  int levelShow;
  bool bordersIncluded;
  bool shown;
};
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class TapToStartTest : public ::testing::Test,
                       public ::testing::WithParamInterface<HintCase>,
                       public testing::LevelControlsFixture {
 protected:
  // GetParam already works here: it is static, and GoogleTest sets the parameter before it
  // constructs the test. Both values must reach the fixture's constructor, which applies them
  // before the scene starts.
  TapToStartTest()
      : LevelControlsFixture({{"gameplay_lineDrawing", GetParam().bordersIncluded ? "1" : "0"}},
                             {{ClassicLevelService::LevelShowKey, GetParam().levelShow}}) {}

  // Asks whether the component can be found in the scene, not whether the hint is visible.
  bool HintThere() { return engine.activeScene().FindComponent<TapToStartUIController>(true) != nullptr; }
};

TEST_P(TapToStartTest, StaysOnlyOnTheFirstLevelWithBordersUntilTheFirstTouch) {
  StartLevel();
  // Long enough for an unwanted hint to go, and for a wanted one to prove that it stays while
  // nobody touches the screen.
  Frames(120);
  EXPECT_EQ(HintThere(), GetParam().shown);
  if (!GetParam().shown) return;

  Push(PointerEvent::Kind::down, {270, 300});
  Frames(2);
  EXPECT_FALSE(HintThere()) << "gone at the first touch";
  Push(PointerEvent::Kind::up, {270, 300});
  Frames(2);
  EXPECT_FALSE(HintThere()) << "and for good";
}

// The second and third case each change one condition of the first, the level or the border lines,
// so each condition is shown to be needed by itself.
INSTANTIATE_TEST_SUITE_P(Levels, TapToStartTest,
                         ::testing::Values(HintCase{"FirstLevelWithBorders", 1, true, true},
                                           HintCase{"SecondLevel", 2, true, false},
                                           HintCase{"FirstLevelWithoutBorders", 1, false, false}),
                         testing::CaseName<HintCase>);

}  // namespace
}  // namespace pb
