// Free plus automatic: in the automatic variant an area is coloured along its route only while both the
// hold area and the hold button are held; border paths need the hold area alone; every level starts in
// the free variant.
#include "pencil/free_plus_auto_pencil_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/line_ends_controller.h"
#include "pencil/hold_button_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "tests/pencil/pencil_controller_fixture.h"
#include "ui/builders/level_controls_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"

namespace pb {
namespace {

using testing::Line;
using testing::Square;
using testing::TestPath;

constexpr PixelSize kScreen{540, 960};

class FreePlusAutoTest : public testing::PencilControllerFixture {
 protected:
  void SetUp() override {
    StartGame(GameMode::freePlusAuto);
    Level({Line({-2, 0}, {2, 0}), Square({-2, -2}, {2, 2}), Square({-2, -2}, {2, 2})});
  }

  // The game's interface with its level controls, built before the controller looks for the hold button.
  void BeforeControllerInit() override {
    GameObject& root =
        container.Instantiate(engine.activeScene(), nullptr, "Interface", [this](GameObject& object) {
          object.AddComponent<RectTransform>();
          object.AddComponent<Canvas>().SetTargetSizeForTests(kScreen);
          holdButton = BuildLevelControls(MakeStretched(object, "SafeArea"), look).holdButton;
        });
    ASSERT_TRUE(root.activeSelf());
    Frame();  // the button measures itself when the scene has started
  }

  void ChooseVariant(ColoringVariants variant) { State().OnColoringVariantChanged.Raise(variant); }

  // A finger down on the hold button, or somewhere on the picture away from it (window pixels).
  void PressOnTheButton() {
    const Vec2 centre = holdButton->_image->rectTransform().ScreenRect().center();
    engine.pointer().Push(
        {PointerEvent::Kind::down, {centre.x, static_cast<float>(kScreen.height) - centre.y}});
  }
  void PressOnThePicture() { engine.pointer().Push({PointerEvent::Kind::down, {60, 60}}); }

  BasePathItem& StartArea(int index) {
    BasePathItem& path = StartPath(index);
    ChooseColor();
    UntilSettled();
    return path;
  }

  UiLook look;
  HoldButtonController* holdButton = nullptr;
};

struct HoldCase {
  std::string name;
  bool holdArea;
  bool onTheButton;
  bool colours;
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class AutomaticHoldTest : public FreePlusAutoTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(AutomaticHoldTest, AnAreaIsColouredAlongItsRouteOnlyWhileBothAreHeld) {
  ChooseVariant(ColoringVariants::autoColoring);
  BasePathItem& area = StartArea(1);
  if (GetParam().onTheButton)
    PressOnTheButton();
  else
    PressOnThePicture();
  held = GetParam().holdArea;
  Frames(40);
  EXPECT_EQ(holdButton->IsHoldingNow(), GetParam().onTheButton);
  EXPECT_EQ(area.SegmentTime() > 0, GetParam().colours) << "progress " << area.SegmentTime();
}

INSTANTIATE_TEST_SUITE_P(Holds, AutomaticHoldTest,
                         ::testing::Values(HoldCase{"HoldAreaOnly", true, false, false},
                                           HoldCase{"HoldButtonOnly", false, true, false},
                                           HoldCase{"Both", true, true, true}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(FreePlusAutoTest, ABorderPathIsDrawnWithTheHoldAreaAloneInTheAutomaticVariant) {
  ChooseVariant(ColoringVariants::autoColoring);
  BasePathItem& line = StartPath(0);
  UntilSettled();
  PressOnThePicture();
  held = true;
  Frames(20);
  EXPECT_FALSE(holdButton->IsHoldingNow());
  EXPECT_GT(line.SegmentTime(), 0);
}

TEST_F(FreePlusAutoTest, ARestartedAreaStartsItsDrawingAgainInTheAutomaticVariant) {
  ChooseVariant(ColoringVariants::autoColoring);
  const Transform& startCap = gameplay->LineEnds().StartEnd;
  BasePathItem& area = StartArea(1);
  PressOnTheButton();
  held = true;
  Frames(20);
  ASSERT_TRUE(startCap.gameObject().activeSelf());
  // The undo: the stage's data is reset and the same path starts again.
  StartArea(1);
  EXPECT_FALSE(startCap.gameObject().activeSelf());
  EXPECT_EQ(area.SegmentTime(), 0);
  Frames(20);
  EXPECT_GT(area.SegmentTime(), 0);
  EXPECT_TRUE(startCap.gameObject().activeSelf()) << "the line's start cap is put down again";
}

TEST_F(FreePlusAutoTest, EveryLevelStartsInTheFreeVariant) {
  ChooseVariant(ColoringVariants::autoColoring);
  Classic().LevelStarted();
  BasePathItem& area = StartArea(1);
  PressOnTheButton();
  held = true;
  Frames(40);
  EXPECT_EQ(area.SegmentTime(), 0) << "the area is not coloured along its route";
  const Vec3 before = PencilAt();
  const Vec2 centre = holdButton->_image->rectTransform().ScreenRect().center();
  engine.pointer().Push(
      {PointerEvent::Kind::move, {centre.x + 60, static_cast<float>(kScreen.height) - centre.y}});
  Frames(20);
  EXPECT_GT(PencilAt().x, before.x + 0.3f) << "the finger drags the pencil";
}

}  // namespace
}  // namespace pb
