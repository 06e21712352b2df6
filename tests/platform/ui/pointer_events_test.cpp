// Which element gets the pointer, and the press/click rules of buttons.
#include "platform/ui/pointer_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_clip.h"
#include "platform/ui/scroll_rect.h"
#include "tests/platform/ui/ui_test_support.h"

namespace pb::testing {
namespace {

// Buttons that write what they raise into a journal.
class PointerEventsTest : public UiSceneTest {
 protected:
  // Look changes go into the same journal as the pointer events, so an expectation also fixes
  // their order. The name is captured by value because the callbacks run after this call has
  // returned.
  Button& AddButton(GameObject& parent, Rect rect, const std::string& name) {
    GameObject& object = AddElement(parent, rect, name);
    Button& button = object.AddComponent<Button>();
    subscriptions += button.OnPointerDown().Subscribe([this, name] { journal.push_back(name + ":down"); });
    subscriptions += button.OnPointerUp().Subscribe([this, name] { journal.push_back(name + ":up"); });
    subscriptions += button.OnClick().Subscribe([this, name] { journal.push_back(name + ":click"); });
    subscriptions += button.OnPressedLookChanged().Subscribe(
        [this, name](bool pressed) { journal.push_back(name + (pressed ? ":look-on" : ":look-off")); });
    return button;
  }
  Button& AddButton(Rect rect, const std::string& name) {
    return AddButton(canvas->gameObject(), rect, name);
  }
  // Empties the journal as it hands it over, so the next expectation sees just what was raised
  // since.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;
  // Declared after the journal and therefore destroyed before it, as the callbacks write to that
  // vector.
  SubscriptionBag subscriptions;
};

using Journal = std::vector<std::string>;

// The two rectangles share the square from 200 to 400, where the later sibling wins. The expected
// order for one tap is look on, down, look off, up and then click.
TEST_F(PointerEventsTest, TapClicksTheTopmostButtonOnly) {
  AddButton({100, 100, 300, 300}, "back");
  AddButton({200, 200, 300, 300}, "front");  // later sibling: drawn over "back"
  Tap({250, 250});                           // on both
  EXPECT_EQ(Take(), (Journal{"front:look-on", "front:down", "front:look-off", "front:up", "front:click"}));
  Tap({150, 150});  // on "back" only
  EXPECT_EQ(Take(), (Journal{"back:look-on", "back:down", "back:look-off", "back:up", "back:click"}));
}

TEST_F(PointerEventsTest, ACanvasOfHigherSortingOrderTakesThePointerFirst) {
  GameObject& overlayRoot = engine.activeScene().CreateObject("Overlay");
  overlayRoot.AddComponent<RectTransform>();
  Canvas& overlay = overlayRoot.AddComponent<Canvas>();
  overlay.SetTargetSizeForTests({1080, 1920});
  // The sorting order is compared before the place in the hierarchy. Without it the button created
  // last would be expected on top, as within one canvas.
  overlay.sortingOrder = 1;
  AddButton(overlayRoot, {0, 0, 200, 200}, "overlay");
  AddButton({0, 0, 200, 200}, "below");  // later in the hierarchy, on the lower canvas
  Tap({100, 100});
  EXPECT_EQ(Take(),
            (Journal{"overlay:look-on", "overlay:down", "overlay:look-off", "overlay:up", "overlay:click"}));
}

TEST_F(PointerEventsTest, ChildImagesPressTheButtonAboveThem) {
  Button& button = AddButton({100, 100, 300, 300}, "button");
  // The rectangle is relative to the button, so the icon covers 150 to 250 on screen. It has no
  // button of its own, and the press is passed up to the parent.
  AddElement(button.gameObject(), {50, 50, 100, 100}, "icon");
  Tap({200, 200});  // on the icon
  EXPECT_EQ(Take(),
            (Journal{"button:look-on", "button:down", "button:look-off", "button:up", "button:click"}));
}

TEST_F(PointerEventsTest, ATurnedButtonAndItsChildrenTakeThePressWhereTheyAreDrawn) {
  AddButton({0, 0, 1080, 1920}, "below");
  Button& bar = AddButton({340, 910, 400, 100}, "bar");
  RectTransform& element = *bar.gameObject().GetComponent<RectTransform>();
  // The pivot moves to the centre together with the position, (340 + 200, 910 + 50), so the bar
  // stays where it was but now turns about its middle.
  element.pivot = {0.5f, 0.5f};
  element.anchoredPosition = {540, 960};
  // An icon beyond the bar's left end, outside the bar's own rectangle.
  AddElement(bar.gameObject(), {-100, 0, 100, 100}, "icon");
  const float half = std::numbers::pi_v<float> / 4;  // a quarter turn, counter-clockwise
  // A quaternion holds the sine and cosine of half the angle, hence pi / 4 for 90 degrees. The
  // turned bar covers x 490 to 590 and y 760 to 1160, and the icon lies right below it, from y 660
  // to 760.
  bar.gameObject().transform().localRotation = {0, 0, std::sin(half), std::cos(half)};

  Tap({735, 960});  // the unturned bar's right end: now empty
  EXPECT_EQ(Take(), (Journal{"below:look-on", "below:down", "below:look-off", "below:up", "below:click"}));
  Tap({540, 1155});  // the turned bar's top end
  EXPECT_EQ(Take(), (Journal{"bar:look-on", "bar:down", "bar:look-off", "bar:up", "bar:click"}));
  Tap({540, 700});  // the icon, turned below the bar
  EXPECT_EQ(Take(), (Journal{"bar:look-on", "bar:down", "bar:look-off", "bar:up", "bar:click"}));
  Tap({290, 960});  // where the unturned icon was
  EXPECT_EQ(Take(), (Journal{"below:look-on", "below:down", "below:look-off", "below:up", "below:click"}));
}

TEST_F(PointerEventsTest, HiddenGroupLetsThePressThroughToWhatIsBelow) {
  AddButton({0, 0, 400, 400}, "below");
  GameObject& window = canvas->gameObject().CreateChild("window");
  window.AddComponent<RectTransform>().SetStretch();
  CanvasGroup& group = window.AddComponent<CanvasGroup>();
  AddButton(window, {0, 0, 400, 400}, "window");

  // The window is the later sibling and would take the press while shown. Its button stays active;
  // the group's fields alone decide here.
  group.alpha = 0;
  group.blocksRaycasts = false;
  Tap({200, 200});
  EXPECT_EQ(Take(), (Journal{"below:look-on", "below:down", "below:look-off", "below:up", "below:click"}));

  // Shown again: the window's button is on top.
  group.alpha = 1;
  group.blocksRaycasts = true;
  Tap({200, 200});
  EXPECT_EQ(Take(),
            (Journal{"window:look-on", "window:down", "window:look-off", "window:up", "window:click"}));
}

TEST_F(PointerEventsTest, HiddenGroupOverNothingLeavesThePressToTheGame) {
  GameObject& window = canvas->gameObject().CreateChild("window");
  window.AddComponent<RectTransform>().SetStretch();
  CanvasGroup& group = window.AddComponent<CanvasGroup>();
  AddButton(window, {0, 0, 400, 400}, "window");
  group.alpha = 0;
  group.blocksRaycasts = false;
  Down({200, 200});
  Frame();
  // Index 0 is the press, the first event of this frame. It has to stay untaken so that the game
  // can use it.
  EXPECT_FALSE(events->FrameEventTaken(0));
  EXPECT_FALSE(PointerOverInterface(engine));
  EXPECT_TRUE(Take().empty());
  Up({200, 200});
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PointerEventsTest, NonInteractableGroupTakesThePressButNothingReacts) {
  GameObject& window = canvas->gameObject().CreateChild("window");
  window.AddComponent<RectTransform>().SetStretch();
  // Unlike `blocksRaycasts`, this leaves the window in the way of the pointer: the press is taken
  // but no button raises anything.
  window.AddComponent<CanvasGroup>().interactable = false;
  Button& button = AddButton(window, {0, 0, 400, 400}, "window");
  Down({200, 200});
  Frame();
  EXPECT_TRUE(events->FrameEventTaken(0));  // the window still covers the game
  EXPECT_TRUE(PointerOverInterface(engine));
  Up({200, 200});
  Frame();
  EXPECT_TRUE(Take().empty());
  // The button's own flag was not touched; the answer takes the group above it into account. A
  // click made by code is held back in the same way.
  EXPECT_FALSE(button.IsInteractable());
  button.Click();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PointerEventsTest, NonInteractableButtonDoesNotReact) {
  // The same silence, this time from the button's own flag and without a group.
  AddButton({0, 0, 400, 400}, "button").interactable = false;
  Tap({200, 200});
  EXPECT_TRUE(Take().empty());
}

TEST_F(PointerEventsTest, ImagesThatAreNoRaycastTargetLetThePressThrough) {
  AddButton({0, 0, 400, 400}, "below");
  // The decoration is the later sibling and covers the button completely, so the press would end
  // there if it were a raycast target.
  AddElement({0, 0, 400, 400}, "decoration").GetComponent<UIImageElement>()->raycastTarget = false;
  Tap({200, 200});
  EXPECT_EQ(Take().back(), "below:click");
}

// The button that took the press still gets the release, wherever the pointer is by then. The look
// goes off when the pointer leaves, and no click follows.
TEST_F(PointerEventsTest, PressSlidingOffAndReleasedOutsideDoesNotClick) {
  AddButton({100, 100, 200, 200}, "button");
  Down({150, 150});
  Frame();
  Move({500, 500});
  Frame();
  Up({500, 500});
  Frame();
  EXPECT_EQ(Take(), (Journal{"button:look-on", "button:down", "button:look-off", "button:up"}));
}

TEST_F(PointerEventsTest, PressSlidingOffAndBackClicks) {
  AddButton({100, 100, 200, 200}, "button");
  Down({150, 150});
  Move({500, 500});
  Move({160, 160});
  Up({160, 160});
  Frame();  // all in one frame: events are handled in order
  // Coming back turns the look on again without a second down. The click depends on where the
  // pointer is at the release, not on the way it took.
  EXPECT_EQ(Take(), (Journal{"button:look-on", "button:down", "button:look-off", "button:look-on",
                             "button:look-off", "button:up", "button:click"}));
}

// A press belongs to what was under it when it began, so a button reached later does not even
// change its look.
TEST_F(PointerEventsTest, PressStartedOutsideAndReleasedOnAButtonDoesNotClick) {
  AddButton({100, 100, 200, 200}, "button");
  Down({600, 600});
  Move({150, 150});
  Up({150, 150});
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PointerEventsTest, DraggingAScrollViewCancelsTheButtonUnderThePress) {
  GameObject& view = AddElement({0, 0, 1080, 1000}, "view");
  view.AddComponent<RectClip>();
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  GameObject& contentObject = view.CreateChild("content");
  RectTransform& content = contentObject.AddComponent<RectTransform>();
  // The content hangs from the top of the view: 3000 units high with its top at 1000, it begins at
  // y -2000, and 2800 in it is 800 on screen.
  content.SetFixed({0.5f, 1}, {1080, 3000});
  scroll.content = &content;
  AddButton(contentObject, {100, 2800, 200, 100}, "item");  // near the content's top: y 800..900 on screen

  Down({150, 850});
  Frame();
  Move({150, 800});  // past the drag threshold
  Frame();
  // The start of the drag ends the button's press with look off and up, while the pointer is still
  // down.
  EXPECT_EQ(Take(), (Journal{"item:look-on", "item:down", "item:look-off", "item:up"}));
  EXPECT_TRUE(scroll.IsDragging());
  Move({150, 860});
  Up({150, 860});  // back over the button: still no click
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(scroll.IsDragging());

  // A tap without movement still clicks it.
  scroll.SetVerticalNormalizedPosition(1);
  // The drag may have moved the content, so it is scrolled back to its top first; otherwise the
  // item might not be at y 850.
  Tap({150, 850});
  EXPECT_EQ(Take().back(), "item:click");
}

TEST_F(PointerEventsTest, ClippedPartsOfAScrollViewTakeNoPress) {
  GameObject& view = AddElement({0, 500, 1080, 500}, "view");
  view.GetComponent<UIImageElement>()->raycastTarget = false;
  view.AddComponent<RectClip>();
  // The rectangle counts from the view's bottom at 500, and the viewport ends at 1000, so the
  // button is outside the clip.
  AddButton(view, {0, 600, 400, 100}, "hiddenItem");  // above the viewport (screen y 1100..1200)
  Tap({100, 1150});
  EXPECT_TRUE(Take().empty());
  // A null result shows that no element is found there, which is stronger than a button that
  // merely stays silent.
  EXPECT_EQ(events->RaycastTop(Window({100, 1150})), nullptr);
}

TEST_F(PointerEventsTest, AButtonDestroyedDuringAPressIsForgotten) {
  Button& button = AddButton({0, 0, 400, 400}, "button");
  Down({200, 200});
  Frame();
  // The button goes away while it holds the press. The later move and release must not reach it
  // through a stale reference.
  engine.Destroy(button.gameObject());
  Frame();
  Move({210, 210});
  Up({210, 210});
  Frame();
  // Going away resets its look; nothing reaches it afterwards.
  EXPECT_EQ(Take(), (Journal{"button:look-on", "button:down", "button:look-off"}));
  EXPECT_FALSE(PointerOverInterface(engine));
}

TEST_F(PointerEventsTest, ReportsWhichFrameEventsTheInterfaceTook) {
  AddButton({0, 0, 400, 400}, "button");
  Down({200, 200});
  Move({900, 900});
  Up({900, 900});
  Down({900, 900});  // on nothing
  Frame();
  EXPECT_TRUE(events->FrameEventTaken(0));
  EXPECT_TRUE(events->FrameEventTaken(1));
  // The move and the release are far from the button but belong to the press it took. The second
  // press starts on nothing and is left to the game.
  EXPECT_TRUE(events->FrameEventTaken(2));
  EXPECT_FALSE(events->FrameEventTaken(3));
  EXPECT_FALSE(events->FrameEventTaken(4));  // no such event
  EXPECT_FALSE(PointerOverInterface(engine));
  Frame();  // next frame: nothing new
  // Indices count within one frame, so an answer has to be read before the next frame replaces it.
  EXPECT_FALSE(events->FrameEventTaken(0));
}

TEST_F(PointerEventsTest, WithoutAnEventSystemNothingReacts) {
  AddButton({0, 0, 400, 400}, "button");
  events->SetEnabled(false);
  Tap({200, 200});
  EXPECT_TRUE(Take().empty());
  // A disabled event system is not found, so asking whether the pointer is over the interface
  // gives false as well.
  EXPECT_EQ(PointerEventSystem::Find(engine), nullptr);
  EXPECT_FALSE(PointerOverInterface(engine));
}

}  // namespace
}  // namespace pb::testing
