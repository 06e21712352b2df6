#pragma once
// The controls on the game's interface while a level is played: the level number top centre, the undo
// button at the upper left, the next-step button of the free modes at the lower right, the round hold
// button of the automatic colouring variant low in the middle, and the first level's hint on how to draw.
// All but the hint start hidden and show themselves when the level asks for them; the hint is there from
// the start and goes where it is not wanted.
namespace pb {

class GameObject;
class HoldButtonController;
class LevelShowNumUIController;
class NextStepButton;
class UndoButtonController;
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
// The level number's pill, top centre, level with the undo and settings buttons.
inline constexpr float kLevelNumberWidth = 340;
inline constexpr float kLevelNumberHeight = 112;
// The hint: its hand above the hold button's place, its text above the hand.
inline constexpr float kHintHandSize = 200;
inline constexpr float kHintHandBottom = 440;
inline constexpr float kHintTextWidth = 900;
inline constexpr float kHintTextHeight = 200;
inline constexpr float kHintPulseSeconds = 1.2f;
inline constexpr float kShowSeconds = 0.2f;
inline constexpr float kHideSeconds = 0.15f;
}  // namespace level_controls_layout

struct LevelControls {
  NextStepButton* nextStep = nullptr;
  HoldButtonController* holdButton = nullptr;
  LevelShowNumUIController* levelNumber = nullptr;
  UndoButtonController* undo = nullptr;
};

// Adds the controls under `safe` (the interface's safe area).
LevelControls BuildLevelControls(GameObject& safe, const UiLook& look);

}  // namespace pb
