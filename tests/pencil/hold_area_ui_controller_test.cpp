// The hold area: holds while a finger is down, except on presses an interface element took.
#include "pencil/hold_area_ui_controller.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace pb {
namespace {

class HoldAreaTest : public ::testing::Test {
 protected:
  HoldAreaTest() {
    holdArea = &engine.activeScene().CreateObject("HoldArea").AddComponent<HoldAreaUIController>();
  }

  // A canvas (1080 × 1920 target pixels, one per unit) with a button in its lower-left 200 × 200 pixels.
  void AddInterface() {
    GameObject& root = engine.activeScene().CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetTargetSizeForTests({1080, 1920});
    root.AddComponent<PointerEventSystem>();
    GameObject& buttonObject = root.CreateChild("button");
    buttonObject.AddComponent<RectTransform>().SetFixed({0, 0}, {200, 200});
    buttonObject.AddComponent<UIImageElement>();
    buttonObject.AddComponent<Button>();
  }

  void Push(PointerEvent::Kind kind, Vec2 window) { engine.pointer().Push({kind, window}); }
  void Frame() { engine.Step(FrameTime::kFrameStep); }

  static constexpr Vec2 kOnButton{100, 1820};  // window pixels from the top left
  static constexpr Vec2 kOnNothing{600, 600};

  Engine engine;
  HoldAreaUIController* holdArea = nullptr;
};

TEST_F(HoldAreaTest, HoldsFromDownToUpWithoutAnInterface) {
  Push(PointerEvent::Kind::down, kOnButton);
  Frame();
  EXPECT_TRUE(holdArea->IsHoldingNow());
  Push(PointerEvent::Kind::move, kOnNothing);
  Frame();
  EXPECT_TRUE(holdArea->IsHoldingNow());
  Push(PointerEvent::Kind::up, kOnNothing);
  Frame();
  EXPECT_FALSE(holdArea->IsHoldingNow());
}

TEST_F(HoldAreaTest, PressesOnNoInterfaceElementHold) {
  AddInterface();
  Push(PointerEvent::Kind::down, kOnNothing);
  Frame();
  EXPECT_TRUE(holdArea->IsHoldingNow());
  Push(PointerEvent::Kind::move, kOnButton);  // sliding onto a button keeps the hold
  Frame();
  EXPECT_TRUE(holdArea->IsHoldingNow());
  Push(PointerEvent::Kind::up, kOnButton);
  Frame();
  EXPECT_FALSE(holdArea->IsHoldingNow());
}

TEST_F(HoldAreaTest, PressesAnInterfaceElementTookDoNotHold) {
  AddInterface();
  Push(PointerEvent::Kind::down, kOnButton);
  Frame();
  EXPECT_FALSE(holdArea->IsHoldingNow());
  Push(PointerEvent::Kind::move, kOnNothing);  // sliding off the button does not start a hold
  Frame();
  EXPECT_FALSE(holdArea->IsHoldingNow());
  Push(PointerEvent::Kind::up, kOnNothing);
  Push(PointerEvent::Kind::down, kOnNothing);  // a new press on nothing in the same frame
  Frame();
  EXPECT_TRUE(holdArea->IsHoldingNow());
}

TEST_F(HoldAreaTest, ResetFingerStateWaitsForANewPress) {
  AddInterface();
  Push(PointerEvent::Kind::down, kOnNothing);
  Frame();
  holdArea->ResetFingerState();
  EXPECT_FALSE(holdArea->IsHoldingNow());
  Push(PointerEvent::Kind::move, {610, 610});
  Frame();
  EXPECT_FALSE(holdArea->IsHoldingNow());
  Push(PointerEvent::Kind::up, {610, 610});
  Push(PointerEvent::Kind::down, {610, 610});
  Frame();
  EXPECT_TRUE(holdArea->IsHoldingNow());
}

}  // namespace
}  // namespace pb
