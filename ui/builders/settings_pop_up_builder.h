#pragma once
// The settings window: a dimmed screen, a rounded panel with a header, the three switch rows, the support
// button and the consent and debug buttons; it pops in and fades out. The panel fits the rows it shows.
#include "ui/builders/opening_pop.h"

namespace pb {

class GameObject;
class SettingsPopUp;
struct UiLook;

namespace settings_pop_up_layout {
inline constexpr float kPanelWidth = 900;
inline constexpr float kHeaderHeight = 200;
inline constexpr float kHeaderGap = 50;  // between the header and the first row
inline constexpr float kBottomPadding = 60;
inline constexpr float kRowWidth = 780;
inline constexpr float kRowHeight = 170;
inline constexpr float kRowGap = 30;
inline constexpr float kIconSize = 110;
inline constexpr float kCloseSize = 132;
inline constexpr OpeningPop kPanelPop{.from = 0.85f, .overshoot = 1.04f, .seconds = 0.25f};
inline constexpr float kHideSeconds = 0.15f;
}  // namespace settings_pop_up_layout

// Builds the window under `parent` (an element covering the screen); it starts hidden.
SettingsPopUp& BuildSettingsPopUp(GameObject& parent, const UiLook& look);

}  // namespace pb
