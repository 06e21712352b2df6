/*
 * Builds one switch button from a SwitchRowSpec, in two shapes: with a text key it is a row with
 * an icon and a label, without one just a centred icon. Both state icons are created and handed to
 * the button.
 */
#include "ui/builders/switch_row_builder.h"

#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/button_controller.h"

namespace pb {

ButtonController& BuildSwitchRow(GameObject& parent, const UiLook& look, const SwitchRowSpec& spec) {
  auto& button = MakeButton<ButtonController>(parent, spec.name, look, spec.anchor, spec.size, spec.position,
                                              look::kRow);
  const float iconSize = spec.size.y * 0.68f;
  // Icon-only buttons centre their icon; rows put it at the left with the label after it.
  const float iconX = spec.textKey.empty() ? 0 : -spec.size.x / 2 + look::kSpacing + iconSize / 2;
  // Both icons share one spot, so only one of them should be visible at a time.
  GameObject& on = MakeIcon(button.gameObject(), look, spec.iconOn, iconSize, {iconX, 0});
  GameObject& off = MakeIcon(button.gameObject(), look, spec.iconOff, iconSize, {iconX, 0});
  button.onStateObjects = {&on};
  button.offStateObjects = {&off};
  if (!spec.textKey.empty()) {
    // For a 780 by 170 row the icon is 115.6 wide, the label starts at 195.6 and is 544.4 wide.
    const float labelLeft = look::kSpacing * 2 + iconSize;
    GameObject& label = MakeRect(button.gameObject(), "Label", {0, 0.5f},
                                 {spec.size.x - labelLeft - look::kSpacing, spec.size.y});
    label.GetComponent<RectTransform>()->anchoredPosition = {labelLeft, 0};
    AddLocalizedLabel(label, look, spec.textKey, 60, TextType::Description, false);
  }
  return button;
}

}  // namespace pb
