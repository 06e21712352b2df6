#include "ui/builders/settings_slide_out_builder.h"

#include <string>

#include "platform/ui/column_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_clip.h"
#include "ui/builders/switch_row_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/button_controller.h"
#include "ui/settings_ui_controller.h"
#include "ui/support_button.h"

namespace pb {

using namespace settings_slide_out_layout;

SettingsUiController& BuildSettingsSlideOut(GameObject& safeArea, const UiLook& look) {
  // The settings button sits at the top; the clip area starts at its centre, so the column comes out
  // from behind it, and reaches far enough down for every button the column can hold.
  constexpr float kButtonTop = 20;
  constexpr float kClipTop = kButtonTop + kButtonSize / 2;
  GameObject& root =
      MakeRect(safeArea, "SettingsSlideOut", {1, 1}, {kButtonSize + 40, kClipTop + kStep * (kMaxButtons + 1)},
               {-look::kEdge + 20, -look::kEdge + 20});
  root.AddComponent<CanvasGroup>();
  GameObject& clip = MakeStretched(root, "Clip");
  clip.GetComponent<RectTransform>()->sizeDelta = {0, -kClipTop};
  clip.GetComponent<RectTransform>()->anchoredPosition = {0, -kClipTop / 2};
  clip.AddComponent<RectClip>();
  // The column hangs by its bottom edge from the clip's top: closed, it waits just above the clip however
  // many of its buttons are shown, and the slide's travel (a step per shown button) brings them all in.
  GameObject& group = MakeRect(clip, "ButtonGroup", {0.5f, 1}, {kButtonSize, 0});
  group.GetComponent<RectTransform>()->pivot = {0.5f, 0};
  auto& column = group.AddComponent<ColumnLayout>();
  column.spacing = kStep - kButtonSize;
  auto switchButton = [&](const char* name, const std::string& icon) -> ButtonController& {
    return BuildSwitchRow(group, look,
                          SwitchRowSpec{.name = name,
                                        .textKey = {},
                                        .iconOn = icon + "_on",
                                        .iconOff = icon + "_off",
                                        .size = {kButtonSize, kButtonSize},
                                        .anchor = {0.5f, 1}});
  };
  auto& controller = root.AddComponent<SettingsUiController>();
  controller.m_soundButton = &switchButton("SoundButton", "sound");
  controller.m_musicButton = &switchButton("MusicButton", "music");
  controller.m_vibroButton = &switchButton("VibrationButton", "vibration");
  auto& support = MakeButton<SupportButton>(group, "SupportButton", look, {0.5f, 1},
                                            {kButtonSize, kButtonSize}, {}, look::kRow);
  MakeIcon(support.gameObject(), look, "support", kButtonSize * 0.68f);
  auto& privacy = MakeButton<ButtonController>(group, "PrivacyButton", look, {0.5f, 1},
                                               {kButtonSize, kButtonSize}, {}, look::kRow);
  MakeIcon(privacy.gameObject(), look, "info", kButtonSize * 0.68f);
  controller.m_gdprButton = &privacy;
  // For testers only: it opens the debug panel of debug builds.
  auto& debug = MakeButton<ButtonController>(group, "DebugButton", look, {0.5f, 1},
                                             {kButtonSize, kButtonSize}, {}, look::kRow);
  MakeIcon(debug.gameObject(), look, "question", kButtonSize * 0.68f);
  controller.m_debugButton = &debug;
  controller.m_buttonGroup = group.GetComponent<RectTransform>();
  column.Arrange();
  // Above the column: it slides out from behind the button.
  auto& button = MakeButton<ButtonController>(root, "SettingsButton", look, {0.5f, 1},
                                              {kButtonSize, kButtonSize}, {0, -kButtonTop}, look::kAccent);
  MakeIcon(button.gameObject(), look, "settings", kButtonSize * 0.72f);
  // A round button that turns about its centre: the turn reads as the gear spinning.
  if (look.roundedBorder > 0)
    button.gameObject().GetComponent<UIImageElement>()->borderScale = kButtonSize / 2 / look.roundedBorder;
  RectTransform& buttonRect = *button.gameObject().GetComponent<RectTransform>();
  buttonRect.pivot = {0.5f, 0.5f};
  buttonRect.anchoredPosition.y = -kClipTop;
  controller.m_settingsButton = &button;
  controller.settingsButton = &buttonRect;
  return controller;
}

}  // namespace pb
