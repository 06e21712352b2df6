#include "ui/builders/settings_slide_out_builder.h"

#include <string>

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
  // The column's closed place is behind the settings button; it needs room for five buttons below it.
  const float columnHeight = kStep * 6;
  GameObject& root = MakeRect(safeArea, "SettingsSlideOut", {1, 1}, {kButtonSize + 40, columnHeight},
                              {-look::kEdge + 20, -look::kEdge + 20});
  root.AddComponent<CanvasGroup>();
  // The column waits above the clip area and slides down into it; four buttons show without consent rules.
  GameObject& clip = MakeStretched(root, "Clip");
  clip.GetComponent<RectTransform>()->sizeDelta = {0, -(kButtonSize + 40)};
  clip.GetComponent<RectTransform>()->anchoredPosition = {0, -(kButtonSize + 40) / 2};
  clip.AddComponent<RectClip>();
  GameObject& group = MakeRect(clip, "ButtonGroup", {0.5f, 1}, {kButtonSize, kStep * 5}, {0, kStep * 4 + 50});
  auto switchButton = [&](int index, const char* name, const std::string& icon) -> ButtonController& {
    return BuildSwitchRow(group, look,
                          SwitchRowSpec{.name = name,
                                        .text = {},
                                        .iconOn = icon + "_on",
                                        .iconOff = icon + "_off",
                                        .size = {kButtonSize, kButtonSize},
                                        .anchor = {0.5f, 1},
                                        .position = {0, -static_cast<float>(index) * kStep}});
  };
  auto& controller = root.AddComponent<SettingsUiController>();
  controller.m_soundButton = &switchButton(0, "SoundButton", "sound");
  controller.m_musicButton = &switchButton(1, "MusicButton", "music");
  controller.m_vibroButton = &switchButton(2, "VibrationButton", "vibration");
  auto& support = MakeButton<SupportButton>(group, "SupportButton", look, {0.5f, 1},
                                            {kButtonSize, kButtonSize}, {0, -3 * kStep}, look::kRow);
  MakeIcon(support.gameObject(), look, "support", kButtonSize * 0.68f);
  auto& privacy = MakeButton<ButtonController>(group, "PrivacyButton", look, {0.5f, 1},
                                               {kButtonSize, kButtonSize}, {0, -4 * kStep}, look::kRow);
  MakeIcon(privacy.gameObject(), look, "info", kButtonSize * 0.68f);
  controller.m_gdprButton = &privacy;
  controller.m_buttonGroup = group.GetComponent<RectTransform>();
  // Above the column: it slides out from behind the button.
  auto& button = MakeButton<ButtonController>(root, "SettingsButton", look, {0.5f, 1},
                                              {kButtonSize, kButtonSize}, {0, -20}, look::kAccent);
  MakeIcon(button.gameObject(), look, "settings", kButtonSize * 0.72f);
  controller.m_settingsButton = &button;
  controller.settingsButton = button.gameObject().GetComponent<RectTransform>();
  return controller;
}

}  // namespace pb
