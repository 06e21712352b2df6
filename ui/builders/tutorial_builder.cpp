#include "ui/builders/tutorial_builder.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "content/play_clip_on_enable.h"
#include "platform/animation/animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/builders/level_controls_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/tutor_undo_window.h"
#include "ui/tutorial_undo_button_controller.h"

namespace pb {
namespace {

using level_controls_layout::kUndoLeft;
using level_controls_layout::kUndoSize;
using level_controls_layout::kUndoTop;

// The bright ring around the button and the halo that pulses out of it.
constexpr float kRingWidth = 14;
constexpr float kHaloSize = kUndoSize + 120;
constexpr float kPulseSeconds = 1.2f;
// The hand lies below and right of the button, tilted so that its fingertip points up-left at it, and
// bobs along its finger toward the button. At rest (from the button's centre) the fingertip is about 130
// units away, at the far end of the bob just on the ring.
constexpr float kHandSize = 200;
constexpr float kHandTiltDegrees = 35;
constexpr Vec2 kHandRest{144, -157};
constexpr float kHandReach = 34;
constexpr float kBobSeconds = 0.9f;
// The text bubble: right of the hand, below the button's row.
constexpr float kBubbleLeft = kUndoLeft + kUndoSize + 150;
constexpr float kBubbleTop = kUndoTop + kUndoSize + 40;
constexpr float kBubbleRightEdge = 48;
constexpr float kBubbleHeight = 360;
constexpr float kBubblePadding = 36;
constexpr float kTextSize = 54;
constexpr float kShowSeconds = 0.3f;

Quaternion TurnAboutScreenAxis(float degrees) {
  const float half = degrees * std::numbers::pi_v<float> / 360.0f;
  return {0, 0, std::sin(half), std::cos(half)};
}

// Plays a looping clip for as long as its object is active.
void PlayForever(GameObject& object, Animation& animation, AnimationClip clip) {
  const std::string name = clip.name();
  animation.AddClip(std::move(clip));
  object.AddComponent<PlayClipOnEnable>(animation, name);
}

void BuildHalo(GameObject& spot, const UiLook& look) {
  GameObject& halo = MakeRect(spot, "Halo", {0.5f, 0.5f}, {kHaloSize, kHaloSize});
  UIImageElement& image = AddDisc(halo, look, kHaloSize, look::kPaper);
  image.raycastTarget = false;
  auto& animation = halo.AddComponent<Animation>();
  BindTransform(animation.bindings(), halo.transform());
  animation.bindings().Bind("alpha", [&image](float alpha) { image.color.a = alpha; });
  AnimationClip pulse("Pulse", WrapMode::loop);
  const auto scale = AnimationCurve::EaseInOut({{0, 0.6f}, {kPulseSeconds, 1}});
  pulse.SetCurve("localScale.x", scale);
  pulse.SetCurve("localScale.y", scale);
  pulse.SetCurve("alpha", AnimationCurve::Linear({{0, 0.55f}, {kPulseSeconds, 0}}));
  PlayForever(halo, animation, std::move(pulse));

  const float ringSize = kUndoSize + 2 * kRingWidth;
  AddDisc(MakeRect(spot, "Ring", {0.5f, 0.5f}, {ringSize, ringSize}), look, ringSize, look::kPaper)
      .raycastTarget = false;
}

TutorialUndoButtonController& BuildUndoButton(GameObject& spot, const UiLook& look) {
  GameObject& object = MakeRect(spot, "UndoButton", {0.5f, 0.5f}, {kUndoSize, kUndoSize});
  AddDisc(object, look, kUndoSize, look::kAccent);
  object.AddComponent<Button>();
  object.AddComponent<CanvasGroup>();
  MakeIcon(object, look, "undo", kUndoSize * 0.62f);
  return object.AddComponent<TutorialUndoButtonController>();
}

void BuildHand(GameObject& spot, const UiLook& look) {
  GameObject& hand = MakeIcon(spot, look, "hand", kHandSize, kHandRest);
  hand.transform().localRotation = TurnAboutScreenAxis(kHandTiltDegrees);
  auto* rect = hand.GetComponent<RectTransform>();
  // Along the finger: up, turned by the tilt.
  const float tilt = kHandTiltDegrees * std::numbers::pi_v<float> / 180.0f;
  const Vec2 toward{-std::sin(tilt), std::cos(tilt)};
  auto& animation = hand.AddComponent<Animation>();
  animation.bindings().Bind("reach", [rect, toward](float reach) {
    rect->anchoredPosition = kHandRest + toward * (reach * kHandReach);
  });
  AnimationClip bob("Bob", WrapMode::loop);
  bob.SetCurve("reach", AnimationCurve::EaseInOut({{0, 0}, {kBobSeconds / 2, 1}, {kBobSeconds, 0}}));
  PlayForever(hand, animation, std::move(bob));
}

void BuildBubble(GameObject& safe, const UiLook& look) {
  GameObject& bubble = MakeRect(safe, "Bubble", {0, 1}, {0, kBubbleHeight}, {kBubbleLeft, -kBubbleTop});
  // As wide as the screen leaves right of the hand, on any screen width.
  auto* rect = bubble.GetComponent<RectTransform>();
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {-kBubbleLeft - kBubbleRightEdge, kBubbleHeight};
  AddRoundedImage(bubble, look, look::kPaper).raycastTarget = false;
  GameObject& text = MakeStretched(bubble, "Text", kBubblePadding);
  AddLocalizedLabel(text, look, "undo_tutorial", kTextSize, TextType::Description, true).SetWrapping(true);
}

}  // namespace

TutorUndoWindow& BuildUndoTutorial(GameObject& root, const UiLook& look) {
  GameObject& object = MakeStretched(root, "UndoTutorial");
  HideGroup(object.AddComponent<CanvasGroup>());
  // The dim takes every press, so nothing but the tutorial's button reacts while it is up; it is darker
  // than a window's, so that the lit button stands out.
  MakeStretched(object, "Dim").AddComponent<UIImageElement>().color = look::kDim.WithAlpha(0.72f);

  GameObject& safe = MakeStretched(object, "SafeArea");
  safe.AddComponent<SafeArea>();
  GameObject& spot = MakeRect(safe, "UndoSpot", {0, 1}, {kUndoSize, kUndoSize}, {kUndoLeft, -kUndoTop});
  BuildHalo(spot, look);
  auto& button = BuildUndoButton(spot, look);
  BuildHand(spot, look);
  BuildBubble(safe, look);

  auto& window = object.AddComponent<TutorUndoWindow>();
  window._tutorialUndoButtonController = &button;
  window.showDuration = kShowSeconds;
  return window;
}

}  // namespace pb
