#pragma once
// The controls of the colouring stage on the game's interface: the next-step button of the free modes at
// the lower right, and the round hold button of the automatic colouring variant low in the middle. Both
// start hidden and show themselves when the level asks for them.
namespace pb {

class GameObject;
class HoldButtonController;
class NextStepButton;
struct UiLook;

namespace level_controls_layout {
inline constexpr float kNextStepWidth = 380;
inline constexpr float kNextStepHeight = 170;
inline constexpr float kNextStepBottom = 200;  // from the bottom of the safe area
inline constexpr float kHoldButtonSize = 260;
inline constexpr float kHoldButtonBottom = 420;
// The undo button at the upper left, level with the settings button at the upper right; the undo
// tutorial points at the same place.
inline constexpr float kUndoSize = 150;
inline constexpr float kUndoLeft = 48;  // from the left and top of the safe area
inline constexpr float kUndoTop = 48;
inline constexpr float kShowSeconds = 0.2f;
inline constexpr float kHideSeconds = 0.15f;
}  // namespace level_controls_layout

struct LevelControls {
  NextStepButton* nextStep = nullptr;
  HoldButtonController* holdButton = nullptr;
};

// Adds the controls under `safe` (the interface's safe area).
LevelControls BuildLevelControls(GameObject& safe, const UiLook& look);

}  // namespace pb
