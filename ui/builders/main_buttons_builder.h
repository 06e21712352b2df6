#pragma once
// Looks of the main button bar: two round buttons at the lower corners (the large-pictures gallery and the
// pencil gallery) or, in the big-icons layout, the same two as big labelled buttons shown at a level's
// start until the player starts drawing.
namespace pb {

class GameObject;
class MainButtonsWindow;
struct UiLook;

namespace main_buttons_layout {
inline constexpr float kRoundButtonSize = 170;
inline constexpr float kRoundButtonLift = 300;  // above the lower edge, clear of the colour buttons
inline constexpr float kBigButtonSize = 300;
inline constexpr float kBigLabelHeight = 96;
inline constexpr float kBigButtonsLift = 520;
inline constexpr float kBigButtonsGap = 120;
inline constexpr float kMarkSize = 64;
inline constexpr float kBigIconsFadeSeconds = 0.3f;
}  // namespace main_buttons_layout

// Builds the bar under `safe` (the interface's safe area); its layout is chosen when it is created.
MainButtonsWindow& BuildMainButtons(GameObject& safe, const UiLook& look);

}  // namespace pb
