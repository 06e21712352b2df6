// The next-step button of the free colouring modes, as the interface builds it: when it comes up and goes,
// whom its press asks for the next step, and that a drawing finger cannot press it.
#include "ui/next_step_button.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/image.h"
#include "tests/ui/level_controls_fixture.h"

namespace pb {
namespace {

using Kind = PointerEvent::Kind;

enum class Mode { classic, large };
enum class Reset { betweenPaths, betweenLevels };

class NextStepButtonTest : public ::testing::Test, public testing::LevelControlsFixture {
 protected:
  NextStepButton& Button() { return *controls.nextStep; }
  ILevelService& Service(Mode mode) {
    return mode == Mode::classic ? static_cast<ILevelService&>(Classic()) : Large();
  }
  void ShowButton() {
    Classic().MostOfAreasCompleted();
    FramesUntil([this] { return Shown(Button()); });
    ASSERT_TRUE(Shown(Button()));
  }
  // What a press at the button's centre would land on now.
  UIGraphic* PressTarget() {
    return PointerEventSystem::Find(engine)->RaycastTop(WindowCentre(Button().gameObject()));
  }
};

struct ResetCase {
  const char* name;
  Mode mode;
  Reset reset;
};
void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

class NextStepButtonResetTest : public NextStepButtonTest, public ::testing::WithParamInterface<ResetCase> {
 protected:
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
  EXPECT_FALSE(Button().canvasGroup().interactable) << "not pressable from the reset on";
  FramesUntil([this] { return Hidden(Button()); });
  EXPECT_TRUE(Hidden(Button()));

  // A reset cuts off the button's way in.
  service.MostOfAreasCompleted();
  Frame();
  RaiseReset();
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
  Main().CurrentLevelService = &Service(GetParam().current);
  ShowButton();
  Tap(Button().gameObject());
  EXPECT_EQ(classicSteps, GetParam().current == Mode::classic ? 1 : 0);
  EXPECT_EQ(largeSteps, GetParam().current == Mode::large ? 1 : 0);
  EXPECT_FALSE(Button().canvasGroup().interactable);
  FramesUntil([this] { return Hidden(Button()); });
  EXPECT_TRUE(Hidden(Button()));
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
  Push(Kind::down, {270, 300});
  Frame();
  ASSERT_TRUE(holdArea->IsHoldingNow());
  EXPECT_NE(PressTarget(), image) << "the button lets the pointer through while a finger draws";
  Push(Kind::move, onButton);
  Frame();
  EXPECT_TRUE(holdArea->IsHoldingNow()) << "sliding onto the button keeps drawing";
  Push(Kind::up, onButton);
  Frame();
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(PressTarget(), image);

  Push(Kind::down, onButton);
  Frame();
  EXPECT_FALSE(holdArea->IsHoldingNow()) << "the press is the button's, not a hold";
  Push(Kind::up, onButton);
  Frame();
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace pb
