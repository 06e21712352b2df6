/*
 * Assembles the in-game interface on one root object: the canvas and pointer system first, then a
 * safe-area child for the controls, then the parts that span the whole screen. The layout value
 * picks a slide-out inside the safe area, or a button there with its pop-up on the root. Later
 * siblings lie over earlier ones, so the order of the calls is the stacking order and the blocker
 * goes last.
 */
#include "ui/builders/game_hud_builder.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "ui/block_ui_controller.h"
#include "ui/builders/level_controls_builder.h"
#include "ui/builders/main_buttons_builder.h"
#include "ui/builders/settings_pop_up_builder.h"
#include "ui/builders/settings_slide_out_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/settings_button.h"

namespace pb {
namespace {

using game_hud_layout::kSettingsButtonSize;

void BuildSettingsButton(GameObject& safe, const UiLook& look) {
  auto& button = MakeButton<SettingsButton>(safe, "SettingsButton", look, {1, 1},
                                            {kSettingsButtonSize, kSettingsButtonSize},
                                            {-look::kEdge, -look::kEdge}, look::kAccent);
  MakeIcon(button.gameObject(), look, "settings", kSettingsButtonSize * 0.72f);
}

void BuildBlocker(GameObject& root) {
  GameObject& object = MakeStretched(root, "Blocker");
  auto& image = object.AddComponent<UIImageElement>();
  // Fully transparent, so it matters only as a touch target; it starts disabled so that the
  // controls beneath stay usable until it is enabled.
  image.color = {0, 0, 0, 0};
  image.SetEnabled(false);
  object.AddComponent<BlockUiController>().blockImage = &image;
}

}  // namespace

void BuildGameHud(GameObject& root, const UiLook& look, SettingsLayout layout) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  root.AddComponent<PointerEventSystem>();
  GameObject& safe = MakeStretched(root, "SafeArea");
  safe.AddComponent<SafeArea>();
  BuildLevelControls(safe, look);
  BuildMainButtons(safe, look);
  if (layout == SettingsLayout::slideOut) {
    BuildSettingsSlideOut(safe, look);
  } else {
    BuildSettingsButton(safe, look);
    BuildSettingsPopUp(root, look);
  }
  BuildBlocker(root);
}

}  // namespace pb
