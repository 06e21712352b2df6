/*
 * Builds both layouts of the bar under one stretched object: the corner buttons, and the big
 * labelled ones in a group that starts hidden. The same two button helpers serve both layouts with
 * different sizes and anchors. The window on the bar gets a pointer to each layout, so both exist
 * whichever one is in use.
 */
#include "ui/builders/main_buttons_builder.h"

#include "platform/ui/canvas_group.h"
#include "ui/big_icons_window.h"
#include "ui/builders/pencil_gallery_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/large_levels_gallery_button.h"
#include "ui/main_buttons_window.h"
#include "ui/skins_button.h"

namespace pb {
namespace {

using namespace main_buttons_layout;

LargeLevelsGalleryButton& BuildGalleryButton(GameObject& parent, const UiLook& look, Vec2 anchor, float size,
                                             Vec2 position) {
  GameObject& object = MakeRect(parent, "LargeGalleryButton", anchor, {size, size}, position);
  AddDisc(object, look, size, look::kAccent);
  object.AddComponent<Button>();
  object.AddComponent<CanvasGroup>();
  auto& button = object.AddComponent<LargeLevelsGalleryButton>();
  // Scaled from the button, so one helper fits both layouts: 170 gives an icon of about 105, 300
  // one of 186.
  MakeIcon(button.gameObject(), look, "gallery", size * 0.62f);
  GameObject& mark = MakeRect(button.gameObject(), "NewState", {1, 1}, {kMarkSize, kMarkSize}, {6, 6});
  AddDisc(mark, look, kMarkSize, look::kPaper);
  MakeIcon(mark, look, "sparkles", kMarkSize * 0.7f);
  // Inactive from the start; the button reaches it through newState.
  mark.SetActive(false);
  button.newState = &mark;
  return button;
}

// The text under a big button.
void AddBigLabel(GameObject& button, const UiLook& look, const char* key) {
  // 300 + 120 = 420 wide, exactly the distance between the two buttons' centres, so the labels
  // meet without overlapping. The box lies from 12 to 108 below the button.
  GameObject& label = MakeRect(button, "Label", {0.5f, 0}, {kBigButtonSize + 120, kBigLabelHeight},
                               {0, -kBigLabelHeight - 12});
  AddLocalizedLabel(label, look, key, 60, TextType::Header, true);
}

BigIconsWindow& BuildBigIcons(GameObject& bar, const UiLook& look) {
  GameObject& object = MakeStretched(bar, "BigIcons");
  AddHiddenGroup(object);
  // (300 + 120) / 2 = 210 to either side of the middle: each button ends 60 short of it, which
  // leaves the gap of 120.
  const float offset = (kBigButtonSize + kBigButtonsGap) / 2;
  auto& gallery = BuildGalleryButton(object, look, {0.5f, 0}, kBigButtonSize, {-offset, kBigButtonsLift});
  AddBigLabel(gallery.gameObject(), look, "gallery");
  auto& skins =
      BuildSkinsButton(object, look, {0.5f, 0}, {kBigButtonSize, kBigButtonSize}, {offset, kBigButtonsLift});
  AddBigLabel(skins.gameObject(), look, "pencils");
  auto& window = object.AddComponent<BigIconsWindow>();
  window.showDuration = kBigIconsFadeSeconds;
  window.hideDuration = kBigIconsFadeSeconds;
  return window;
}

}  // namespace

MainButtonsWindow& BuildMainButtons(GameObject& safe, const UiLook& look) {
  GameObject& bar = MakeStretched(safe, "MainButtons");
  bar.AddComponent<CanvasGroup>();

  GameObject& classic = MakeStretched(bar, "ClassicButtons");
  BuildGalleryButton(classic, look, {0, 0}, kRoundButtonSize, {look::kEdge, kRoundButtonLift});
  BuildSkinsButton(classic, look, {1, 0}, {kRoundButtonSize, kRoundButtonSize},
                   {-look::kEdge, kRoundButtonLift});

  auto& window = bar.AddComponent<MainButtonsWindow>();
  window.classicButtonsGroup = &classic;
  window._bigIconsWindow = &BuildBigIcons(bar, look);
  return window;
}

}  // namespace pb
