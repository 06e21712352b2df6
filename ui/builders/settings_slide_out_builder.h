#pragma once
// The slide-out settings: a turning settings button at the top right and, beneath it, a column of
// icon-only switch buttons that slides down from behind it. The column stacks only the buttons that are
// shown, so a hidden consent button leaves no gap.
namespace pb {

class GameObject;
class SettingsUiController;
struct UiLook;

namespace settings_slide_out_layout {
inline constexpr float kButtonSize = 150;
inline constexpr float kStep = 200;    // one button's share of the column
inline constexpr int kMaxButtons = 6;  // switches, support, consent and debug, all shown
}  // namespace settings_slide_out_layout

SettingsUiController& BuildSettingsSlideOut(GameObject& safeArea, const UiLook& look);

}  // namespace pb
