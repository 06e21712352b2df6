#include "ui/builders/level_controls_builder.h"

#include <string_view>

#include "pencil/hold_button_controller.h"
#include "platform/ui/image.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/next_step_button.h"

namespace pb {
namespace {

using namespace level_controls_layout;

// Controls start hidden and are shown by their owners.
void HideGroup(CanvasGroup& group) {
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
}

NextStepButton& BuildNextStepButton(GameObject& safe, const UiLook& look) {
  const Vec2 size{kNextStepWidth, kNextStepHeight};
  auto& button = MakeButton<NextStepButton>(safe, "NextStepButton", look, {1, 0}, size,
                                            {-look::kEdge, kNextStepBottom}, look::kAccent);
  HideGroup(*button.gameObject().GetComponent<CanvasGroup>());
  const float iconSize = size.y * 0.6f;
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
  GameObject& face = MakeRect(object, "Face", {0.5f, 0.5f}, {kHoldButtonSize - 28, kHoldButtonSize - 28});
  AddDisc(face, look, kHoldButtonSize - 28, look::kAccent).raycastTarget = false;
  constexpr std::string_view kIcon = "hand";
  if (look.Icon(kIcon))
    MakeIcon(face, look, kIcon, kHoldButtonSize * 0.6f);
  else
    AddLocalizedLabel(MakeStretched(face, "Label", 24), look, "hold", 64, TextType::Header, true);
  auto& button = object.AddComponent<HoldButtonController>();
  button._image = &image;
  button.showDuration = kShowSeconds;
  button.hideDuration = kHideSeconds;
  return button;
}

}  // namespace

LevelControls BuildLevelControls(GameObject& safe, const UiLook& look) {
  return {.nextStep = &BuildNextStepButton(safe, look), .holdButton = &BuildHoldButton(safe, look)};
}

}  // namespace pb
