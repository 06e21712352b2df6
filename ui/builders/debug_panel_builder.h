#pragma once
// The testers' debug panel: its own canvas above the game's interface, holding a compact menu near the top
// of the screen: a header with a close button, the level slider (its handle shows the level number)
// between a step-back and a step-forward button, and the pencil stepper with the current pencil's picture
// between two arrows. The menu starts closed; the settings interfaces' debug button opens it. Its texts
// are for the team and are not translated.
namespace pb {

class GameObject;
class DebugUiController;
struct UiLook;

namespace debug_panel_layout {
// Over the interfaces of the game (sorting order 0), under the stand-in's advertisements.
inline constexpr int kSortingOrder = 100;
inline constexpr float kPanelWidth = 960;
inline constexpr float kPanelTop = 270;  // from the top of the safe area, beneath the top row of buttons
inline constexpr float kPadding = 40;
inline constexpr float kHeaderHeight = 150;
inline constexpr float kTitleHeight = 70;
inline constexpr float kRowGap = 20;
inline constexpr float kStepButtonSize = 150;
inline constexpr float kLevelRowHeight = 150;
inline constexpr float kHandleSize = 130;
inline constexpr float kTrackHeight = 40;
inline constexpr float kPencilRowHeight = 220;
inline constexpr float kIconBoxWidth = 420;
inline constexpr float kCloseSize = 132;
}  // namespace debug_panel_layout

// Makes `root` (a new root object) the panel's canvas and builds the panel in it.
DebugUiController& BuildDebugPanel(GameObject& root, const UiLook& look);

}  // namespace pb
