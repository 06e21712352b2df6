#pragma once
// The classic level's task panel on a canvas of its own, at the top of the screen under the top row of
// buttons: the avatar of the invented player who asks for the picture, the exercise picture and the
// exercise text on a white rounded panel. It starts hidden and comes up when a level starts; it lets every
// touch through to the picture.
#include "ui/builders/level_controls_builder.h"

namespace pb {

class GameObject;
class LevelExerciseController;
struct UiLook;

namespace level_exercise_layout {
inline constexpr float kWidth = 760;
inline constexpr float kHeight = 150;
// From the top of the safe area: under the row of the undo button, the level number and the settings button.
inline constexpr float kTop = level_controls_layout::kUndoTop + level_controls_layout::kUndoSize + 28;
inline constexpr float kShowSeconds = 0.25f;
inline constexpr float kHideSeconds = 0.15f;
}  // namespace level_exercise_layout

// Fills `root` (an object that the caller instantiates through the container) with the canvas and the
// panel; the default exercise picture is the look's palette icon.
LevelExerciseController& BuildLevelExercise(GameObject& root, const UiLook& look);

}  // namespace pb
