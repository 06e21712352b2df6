/*
 * Assembles the settings window as a hidden root holding a dim layer and a panel, with the header
 * and the rows stacked inside the panel. The switch rows come from BuildSwitchRow, the other
 * buttons from the shared widgets. The finished buttons are wired into the SettingsPopUp component
 * on the root, which is returned to the caller. The panel is arranged only once its rows exist.
 */
#include "ui/builders/settings_pop_up_builder.h"

#include <string>

#include "platform/animation/animation.h"
#include "platform/ui/column_layout.h"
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

// The height is 132 + 18 = 150 units, the same as the support button's 170 - 20, so the plain
// buttons below the switches match.
ButtonController& MakeWideButton(GameObject& parent, std::string name, const UiLook& look, float width) {
  return MakeButton<ButtonController>(parent, std::move(name), look, {0.5f, 1}, {width, look::kMinTouch + 18},
                                      {}, look::kRow);
}

// The label is a child inset by 12 units, so its text keeps clear of the button's rounded edge.
GameObject& WideButtonLabel(ButtonController& button) {
  return MakeStretched(button.gameObject(), "Label", 12);
}

}  // namespace

SettingsPopUp& BuildSettingsPopUp(GameObject& parent, const UiLook& look) {
  GameObject& root = MakeStretched(parent, "SettingsPopUp");
  AddHiddenGroup(root);
  // Added before the panel, so the dim is the first child of the root and the panel comes after
  // it.
  MakeStretched(root, "Dim").AddComponent<UIImageElement>().color = look::kDim;

  // The panel stacks its header and rows and is as tall as the rows that are shown: the consent and debug
  // buttons are often hidden, and then leave no empty room at the bottom.
  GameObject& panel = MakeRect(root, "Panel", {0.5f, 0.5f}, {kPanelWidth, 0});
  // The panel is created with height 0; its column layout supplies the real height from the
  // children and the bottom padding.
  AddRoundedImage(panel, look, look::kPaper);
  auto& panelColumn = panel.AddComponent<ColumnLayout>();
  panelColumn.spacing = kHeaderGap;
  panelColumn.paddingBottom = kBottomPadding;
  GameObject& header = MakeRect(panel, "Header", {0.5f, 1}, {kPanelWidth, kHeaderHeight});
  AddRoundedImage(header, look, look::kAccent);
  AddLocalizedLabel(MakeStretched(header, "Title", 24), look, "settings_title", 80, TextType::Header, true);

  // The offset of 34 is (200 - 132) / 2, which leaves equal room above and below the button in the
  // header.
  auto& close =
      MakeButton<CloseButtonController>(header, "CloseButton", look, {1, 1}, {kCloseSize, kCloseSize},
                                        {-34, -34}, look::kPaper.WithAlpha(0.25f));
  MakeIcon(close.gameObject(), look, "close", kCloseSize * 0.7f);

  GameObject& rows = MakeRect(panel, "Rows", {0.5f, 1}, {kRowWidth, 0});
  rows.AddComponent<ColumnLayout>().spacing = kRowGap;
  // The icon argument is a stem: "sound" gives "sound_on" and "sound_off", and both names must
  // exist in the icon index.
  auto row = [&](const char* name, const char* text, const char* icon) -> ButtonController& {
    return BuildSwitchRow(rows, look,
                          SwitchRowSpec{.name = name,
                                        .textKey = text,
                                        .iconOn = std::string(icon) + "_on",
                                        .iconOff = std::string(icon) + "_off",
                                        .size = {kRowWidth, kRowHeight},
                                        .anchor = {0.5f, 1}});
  };
  auto& popUp = root.AddComponent<SettingsPopUp>();
  popUp.m_soundButton = &row("SoundButton", "sound", "sound");
  popUp.m_musicButton = &row("MusicButton", "music", "music");
  popUp.m_vibroButton = &row("VibrationButton", "vibration", "vibration");

  auto& support = MakeButton<SupportButton>(rows, "SupportButton", look, {0.5f, 1},
                                            {kRowWidth, kRowHeight - 20}, {}, look::kAccent);
  AddLocalizedLabel(MakeStretched(support.gameObject(), "Label", 12), look, "support", 60, TextType::Header,
                    true);
  popUp.m_gdprButton = &MakeWideButton(rows, "PrivacyButton", look, kRowWidth);
  AddLocalizedLabel(WideButtonLabel(*popUp.m_gdprButton), look, "privacy", 56, TextType::Description, true);
  // The debug button is for the team only: it is not translated.
  popUp.m_debugButton = &MakeWideButton(rows, "DebugButton", look, kRowWidth);
  AddLabel(WideButtonLabel(*popUp.m_debugButton), look, "Debug", 56, look.style.descMat, true);
  panelColumn.Arrange();

  // The animation sits on the root but scales only the panel, so the dim keeps covering the whole
  // screen during the pop.
  AddOpeningPop(popUp, root, panel.transform(), kPanelPop);
  popUp.hideDuration = kHideSeconds;
  popUp.CloseButtons = {&close};
  return popUp;
}

}  // namespace pb
