// The hold button of the automatic colouring variant, as the interface builds it: when it exists and
// shows, how a finger's press, slide and release make it hold, and that the same press reaches the hold
// area beneath it.
#include "pencil/hold_button_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "tests/ui/level_controls_fixture.h"

namespace pb {
namespace {

using Kind = PointerEvent::Kind;
// Read from the controller, so the expected scale follows a change of the constant.
constexpr float kPressed = HoldButtonController::kPressedScale;

class HoldButtonTest : public ::testing::Test, public testing::LevelControlsFixture {
 protected:
  HoldButtonController& Button() { return *controls.holdButton; }
  float Scale() { return Button().gameObject().transform().localScale.x; }
  // Worked out anew at each call, from where the button is at that moment.
  Vec2 OnButton() { return WindowCentre(Button().gameObject()); }
  static constexpr Vec2 kOffButton{270, 300};

  // The automatic variant chosen and a level's colouring stage begun: the button shows.
  void ShowForAutomaticColouring() {
    // This comes first because the button's object is inactive until a variant has been chosen,
    // and the stage start below shows the button only if that variant is the automatic one.
    State().OnColoringVariantChanged.Raise(ColoringVariants::autoColoring);
    StartLevel();
    Classic().ColoringStageStarted(*Classic().LevelData()->GetCurrentPath());
    // The button may need several frames to show, so the wait ends on the state and not on a fixed
    // count. The assertion after it catches a wait that ended without the button showing.
    FramesUntil([this] { return Shown(Button()); });
    ASSERT_TRUE(Shown(Button()));
  }
};

TEST_F(HoldButtonTest, ExistsFromTheFirstVariantChoiceAndShowsOnlyForTheAutomaticVariant) {
  EXPECT_FALSE(Button().gameObject().activeSelf()) << "inactive until a colouring variant is chosen";
  StartLevel();
  BasePathItem& path = *Classic().LevelData()->GetCurrentPath();
  Classic().ColoringStageStarted(path);
  // Gives a button that wrongly reacts to the stage start time to appear before the check.
  Frames(30);
  EXPECT_FALSE(Button().gameObject().activeSelf());

  // Any choice activates the object, even the free variant, which leaves the button hidden. Active
  // and shown are therefore checked separately from here on.
  State().OnColoringVariantChanged.Raise(ColoringVariants::free);
  EXPECT_TRUE(Button().gameObject().activeSelf());
  Classic().ColoringStageStarted(path);
  Frames(30);
  EXPECT_TRUE(Hidden(Button())) << "colouring by hand needs no hold button";

  State().OnColoringVariantChanged.Raise(ColoringVariants::autoColoring);
  EXPECT_TRUE(Hidden(Button())) << "the choice alone does not show it";
  Classic().ColoringStageStarted(path);
  FramesUntil([this] { return Shown(Button()); });
  EXPECT_TRUE(Shown(Button()));
}

struct ResetCase {
  const char* name;
  // Takes the service as an argument because the table is built before the test that owns the
  // service exists.
  std::function<void(ClassicLevelService&)> raise;
};
void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter, since HoldButtonTest already brings in the
// ::testing::Test base.
class HoldButtonResetTest : public HoldButtonTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(HoldButtonResetTest, HidesAndLetsGoAtOnce) {
  ShowForAutomaticColouring();
  Push(Kind::down, OnButton());
  Frame();
  ASSERT_TRUE(Button().IsHoldingNow());
  GetParam().raise(Classic());
  // Checked without a frame in between: the hold must end inside the event itself, whereas the
  // hiding after it may take frames.
  EXPECT_FALSE(Button().IsHoldingNow());
  FramesUntil([this] { return Hidden(Button()); });
  EXPECT_TRUE(Hidden(Button()));
  EXPECT_TRUE(Button().gameObject().activeSelf()) << "hidden, not gone: the next colouring stage shows it";
}

INSTANTIATE_TEST_SUITE_P(
    Events, HoldButtonResetTest,
    ::testing::Values(
        ResetCase{"BetweenPaths", [](ClassicLevelService& c) { c.OnResetDataBetweenPath.Raise(); }},
        ResetCase{"BetweenLevels", [](ClassicLevelService& c) { c.OnResetDataBetweenLevels.Raise(); }},
        ResetCase{"AtAWin", [](ClassicLevelService& c) { c.OnLevelWon.Raise(); }}),
    testing::CaseName<ResetCase>);

// One finger event, then one frame, then what the button says.
struct FingerStep {
  Kind kind;
  bool onButton;
  bool holding;
  float scale;
};
struct FingerCase {
  const char* name;
  // Played in order on one button, so each step starts from the state the step before it left.
  std::vector<FingerStep> steps;
};
void PrintTo(const FingerCase& c, std::ostream* out) { *out << c.name; }

class HoldButtonFingerTest : public HoldButtonTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(HoldButtonFingerTest, HoldsAsTheFingerMoves) {
  ShowForAutomaticColouring();
  int index = 0;
  for (const FingerStep& step : GetParam().steps) {
    // The same expectations run for every step, so a failure needs the step's index to be traced
    // to its row.
    SCOPED_TRACE("step " + std::to_string(index++));
    Push(step.kind, step.onButton ? OnButton() : kOffButton);
    Frame();
    EXPECT_EQ(Button().IsHoldingNow(), step.holding);
    // An exact comparison after a single frame: the scale has to jump to its new value, not ease
    // towards it.
    EXPECT_EQ(Scale(), step.scale);
  }
}

// Holding and scale are separate: the scale follows whether the finger is over the button, the
// hold lasts until release. In the slide-off case, down on the button gives a hold at kPressed,
// moving off keeps the hold at scale 1, moving back returns to kPressed, and a release off the
// button still ends the hold. A press begun outside starts holding once it slides on.
INSTANTIATE_TEST_SUITE_P(
    Presses, HoldButtonFingerTest,
    ::testing::Values(
        FingerCase{"PressOnAndRelease", {{Kind::down, true, true, kPressed}, {Kind::up, true, false, 1}}},
        FingerCase{
            "PressOutsideThenSlideOn",
            {{Kind::down, false, false, 1}, {Kind::move, true, true, kPressed}, {Kind::up, true, false, 1}}},
        FingerCase{"PressOnThenSlideOffKeepsHoldingAtNormalSize",
                   {{Kind::down, true, true, kPressed},
                    {Kind::move, false, true, 1},
                    {Kind::move, true, true, kPressed},
                    {Kind::move, false, true, 1},
                    {Kind::up, false, false, 1}}},
        FingerCase{
            "PressOutsideNeverHolds",
            {{Kind::down, false, false, 1}, {Kind::move, false, false, 1}, {Kind::up, false, false, 1}}}),
    testing::CaseName<FingerCase>);

TEST_F(HoldButtonTest, APressOnTheButtonAlsoHoldsTheHoldAreaBeneath) {
  // Automatic colouring runs only while both hold: the button must not take the press for itself.
  ShowForAutomaticColouring();
  Push(Kind::down, OnButton());
  Frame();
  EXPECT_TRUE(Button().IsHoldingNow());
  EXPECT_TRUE(holdArea->IsHoldingNow());
  // One release must end both holds, just as one press began them.
  Push(Kind::up, OnButton());
  Frame();
  EXPECT_FALSE(Button().IsHoldingNow());
  EXPECT_FALSE(holdArea->IsHoldingNow());
}

}  // namespace
}  // namespace pb
