/*
 * Builds the controls used while a level is played, each under the given safe area, and returns
 * pointers to the four that the level shows and hides. Those four get a hidden canvas group plus
 * show and hide times. The tap hint differs: it starts visible, runs a looping pulse and is not
 * returned, as its own controller component handles it. Buttons with an icon fall back to a
 * localised word in places where the look may lack the picture.
 */
#include "ui/builders/level_controls_builder.h"

#include <string_view>

#include "content/play_clip_on_enable.h"
#include "pencil/hold_button_controller.h"
#include "platform/animation/animation.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/level_show_num_ui_controller.h"
#include "ui/next_step_button.h"
#include "ui/tap_to_start_ui_controller.h"
#include "ui/undo_button_controller.h"

namespace pb {
namespace {

using namespace level_controls_layout;

NextStepButton& BuildNextStepButton(GameObject& safe, const UiLook& look) {
  const Vec2 size{kNextStepWidth, kNextStepHeight};
  auto& button = MakeButton<NextStepButton>(safe, "NextStepButton", look, {1, 0}, size,
                                            {-look::kEdge, kNextStepBottom}, look::kAccent);
  // The button from MakeButton already carries a canvas group, so it is fetched here and not added
  // a second time.
  HideGroup(*button.gameObject().GetComponent<CanvasGroup>());
  const float iconSize = size.y * 0.6f;
  // The icon is centred in a square at the left end: on a button of 380 by 170 it is 102 wide with
  // its centre 105 left of the middle, and the label starts at 170.
  MakeIcon(button.gameObject(), look, "check", iconSize, {-size.x / 2 + size.y / 2, 0});
  GameObject& label = MakeRect(button.gameObject(), "Label", {0, 0.5f},
                               {size.x - size.y - look::kSpacing, size.y}, {size.y, 0});
  AddLocalizedLabel(label, look, "next_step", 72, TextType::Header, true);
  button.showDuration = kShowSeconds;
  button.hideDuration = kHideSeconds;
  return button;
}

HoldButtonController& BuildHoldButton(GameObject& safe, const UiLook& look) {
  GameObject& object =
      MakeRect(safe, "HoldButton", {0.5f, 0}, {kHoldButtonSize, kHoldButtonSize}, {0, kHoldButtonBottom});
  HideGroup(object.AddComponent<CanvasGroup>());
  // The press goes through the picture to the hold area: the button reads the pointer itself.
  UIImageElement& image = AddDisc(object, look, kHoldButtonSize, look::kAccent.WithAlpha(0.3f));
  image.raycastTarget = false;
  // The face is 28 smaller than the disc behind it, which leaves a translucent ring 14 wide around
  // it.
  GameObject& face = MakeRect(object, "Face", {0.5f, 0.5f}, {kHoldButtonSize - 28, kHoldButtonSize - 28});
  AddDisc(face, look, kHoldButtonSize - 28, look::kAccent).raycastTarget = false;
  constexpr std::string_view kIcon = "hand";
  if (look.Icon(kIcon))
    MakeIcon(face, look, kIcon, kHoldButtonSize * 0.6f);
  else
    AddLocalizedLabel(MakeStretched(face, "Label", 24), look, "hold", 64, TextType::Header, true);
  auto& button = object.AddComponent<HoldButtonController>();
  // The controller gets the outer translucent disc, not the face.
  button._image = &image;
  button.showDuration = kShowSeconds;
  button.hideDuration = kHideSeconds;
  return button;
}

// A small pill at the top centre, level with the undo button: "关卡" and the number, in the header look.
// It lets every touch through to the picture.
LevelShowNumUIController& BuildLevelNumber(GameObject& safe, const UiLook& look) {
  // Centres the pill on the undo button's height: 48 + (150 - 112) / 2 = 67, so the pill's middle
  // is at 123, the same as the button's 48 + 75.
  const float top = kUndoTop + (kUndoSize - kLevelNumberHeight) / 2;
  GameObject& object =
      MakeRect(safe, "LevelNumber", {0.5f, 1}, {kLevelNumberWidth, kLevelNumberHeight}, {0, -top});
  HideGroup(object.AddComponent<CanvasGroup>());
  AddDisc(object, look, kLevelNumberHeight, look::kAccent).raycastTarget = false;
  // The text stays empty until the controller fills it through the pointer stored below.
  TextLabel& label = AddLabel(MakeStretched(object, "Label", 12), look, "", 64, look.style.headerMat, true);
  auto& window = object.AddComponent<LevelShowNumUIController>();
  window.levelNum = &label;
  window.showDuration = kShowSeconds;
  window.hideDuration = kHideSeconds;
  return window;
}

// A round button at the upper left with the undo arrow.
UndoButtonController& BuildUndoButton(GameObject& safe, const UiLook& look) {
  GameObject& object = MakeRect(safe, "UndoButton", {0, 1}, {kUndoSize, kUndoSize}, {kUndoLeft, -kUndoTop});
  AddDisc(object, look, kUndoSize, look::kAccent);
  object.AddComponent<Button>();
  HideGroup(object.AddComponent<CanvasGroup>());
  // Serves twice: as the icon's name and, when the look has no such icon, as the key of the word
  // shown instead.
  constexpr std::string_view kIcon = "undo";
  if (look.Icon(kIcon))
    MakeIcon(object, look, kIcon, kUndoSize * 0.68f);
  else
    AddLocalizedLabel(MakeStretched(object, "Label", 16), look, kIcon, 40, TextType::Header, true);
  auto& button = object.AddComponent<UndoButtonController>();
  button.showDuration = kShowSeconds;
  button.hideDuration = kHideSeconds;
  return button;
}

// The localised "tap to start" over a hand, both gently pulsing, low in the middle; it takes no touch.
void BuildTapToStart(GameObject& safe, const UiLook& look) {
  GameObject& hint = MakeStretched(safe, "TapToStart");
  // Text and hand share this parent, so scaling it moves both as one. Its height of 400 is split
  // in two: the text takes the upper 200 and the hand, centred 100 below the middle, the lower
  // 200.
  GameObject& pulse = MakeRect(hint, "Pulse", {0.5f, 0}, {kHintTextWidth, kHintHandSize + kHintTextHeight},
                               {0, kHintHandBottom});
  GameObject& text = MakeRect(pulse, "Text", {0.5f, 1}, {kHintTextWidth, kHintTextHeight});
  AddLocalizedLabel(text, look, "tap_to_start", 72, TextType::Header, true).SetWrapping(true);
  MakeIcon(pulse, look, "hand", kHintHandSize, {0, -kHintTextHeight / 2});
  auto& animation = pulse.AddComponent<Animation>();
  BindTransform(animation.bindings(), pulse.transform());
  AnimationClip clip("Pulse", WrapMode::loop);
  // Starts and ends at 1, with the peak of 1.08 at 0.6 of the 1.2 seconds, so the loop has no
  // visible seam.
  const auto scale =
      AnimationCurve::EaseInOut({{0, 1}, {kHintPulseSeconds / 2, 1.08f}, {kHintPulseSeconds, 1}});
  clip.SetCurve("localScale.x", scale);
  clip.SetCurve("localScale.y", scale);
  animation.AddClip(std::move(clip));
  // Added after the clip is in the animation, since it plays the clip by name; the name must match
  // the one given to the clip above.
  pulse.AddComponent<PlayClipOnEnable>(animation, "Pulse");
  hint.AddComponent<TapToStartUIController>();
}

}  // namespace

LevelControls BuildLevelControls(GameObject& safe, const UiLook& look) {
  BuildTapToStart(safe, look);  // beneath the controls
  // Braced initialisers run from left to right, so the controls are created, and therefore
  // stacked, in the order written here.
  return {.nextStep = &BuildNextStepButton(safe, look),
          .holdButton = &BuildHoldButton(safe, look),
          .levelNumber = &BuildLevelNumber(safe, look),
          .undo = &BuildUndoButton(safe, look)};
}

}  // namespace pb
