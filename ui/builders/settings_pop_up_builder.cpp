#include "ui/builders/settings_pop_up_builder.h"

#include <string>

#include "platform/animation/animation.h"
#include "platform/ui/image.h"
#include "ui/builders/switch_row_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/close_button_controller.h"
#include "ui/settings_pop_up.h"
#include "ui/support_button.h"

namespace pb {
namespace {

using namespace settings_pop_up_layout;

AnimationClip PopClip(const std::string& name) {
  AnimationClip clip(name);
  const auto scale = AnimationCurve::EaseInOut({{0, 0.85f}, {kPopSeconds * 0.6f, 1.04f}, {kPopSeconds, 1}});
  clip.SetCurve("localScale.x", scale);
  clip.SetCurve("localScale.y", scale);
  return clip;
}

ButtonController& MakeWideButton(GameObject& panel, std::string name, const UiLook& look, Vec2 anchor,
                                 float width, float top, Color color, const std::string& text,
                                 const LabelMaterial& material) {
  auto& button = MakeButton<ButtonController>(panel, std::move(name), look, anchor,
                                              {width, look::kMinTouch + 18}, {0, -top}, color);
  AddLabel(MakeStretched(button.gameObject(), "Label", 12), look, text, 56, material, true);
  return button;
}

}  // namespace

SettingsPopUp& BuildSettingsPopUp(GameObject& parent, const UiLook& look) {
  GameObject& root = MakeStretched(parent, "SettingsPopUp");
  auto& group = root.AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
  MakeStretched(root, "Dim").AddComponent<UIImageElement>().color = look::kDim;

  GameObject& panel = MakeRect(root, "Panel", {0.5f, 0.5f}, {kPanelWidth, kPanelHeight});
  AddRoundedImage(panel, look, look::kPaper);
  GameObject& header = MakeRect(panel, "Header", {0.5f, 1}, {kPanelWidth, kHeaderHeight});
  AddRoundedImage(header, look, look::kAccent);
  AddLabel(MakeStretched(header, "Title", 24), look, look.Text("settings_title"), 80, look.style.headerMat,
           true);

  auto& close =
      MakeButton<CloseButtonController>(header, "CloseButton", look, {1, 1}, {kCloseSize, kCloseSize},
                                        {-34, -34}, look::kPaper.WithAlpha(0.25f));
  MakeIcon(close.gameObject(), look, "close", kCloseSize * 0.7f);

  auto row = [&](int index, const char* name, const char* text, const char* icon) -> ButtonController& {
    const float top = kFirstRowTop + static_cast<float>(index) * (kRowHeight + kRowGap);
    return BuildSwitchRow(panel, look,
                          SwitchRowSpec{.name = name,
                                        .text = look.Text(text),
                                        .iconOn = std::string(icon) + "_on",
                                        .iconOff = std::string(icon) + "_off",
                                        .size = {kRowWidth, kRowHeight},
                                        .anchor = {0.5f, 1},
                                        .position = {0, -top}});
  };
  auto& popUp = root.AddComponent<SettingsPopUp>();
  popUp.m_soundButton = &row(0, "SoundButton", "sound", "sound");
  popUp.m_musicButton = &row(1, "MusicButton", "music", "music");
  popUp.m_vibroButton = &row(2, "VibrationButton", "vibration", "vibration");

  const float supportTop = kFirstRowTop + 3 * (kRowHeight + kRowGap);
  auto& support = MakeButton<SupportButton>(panel, "SupportButton", look, {0.5f, 1},
                                            {kRowWidth, kRowHeight - 20}, {0, -supportTop}, look::kAccent);
  AddLabel(MakeStretched(support.gameObject(), "Label", 12), look, look.Text("support"), 60,
           look.style.headerMat, true);

  const float smallTop = supportTop + kRowHeight - 20 + kRowGap;
  const float smallOffset = (kRowWidth - kSmallButtonWidth) / 2;
  popUp.m_gdprButton = &MakeWideButton(panel, "PrivacyButton", look, {0.5f, 1}, kSmallButtonWidth, smallTop,
                                       look::kRow, look.Text("privacy"), look.style.descMat);
  popUp.m_gdprButton->gameObject().GetComponent<RectTransform>()->anchoredPosition.x = -smallOffset;
  popUp.m_debugButton = &MakeWideButton(panel, "DebugButton", look, {0.5f, 1}, kSmallButtonWidth, smallTop,
                                        look::kRow, "Debug", look.style.descMat);
  popUp.m_debugButton->gameObject().GetComponent<RectTransform>()->anchoredPosition.x = smallOffset;

  auto& animation = root.AddComponent<Animation>();
  BindTransform(animation.bindings(), panel.transform());
  animation.AddClip(PopClip("Pop"));
  popUp.AnimationComponent = &animation;
  popUp.OpenAnimation = "Pop";
  popUp.hideDuration = kHideSeconds;
  popUp.CloseButtons = {&close};
  return popUp;
}

}  // namespace pb
