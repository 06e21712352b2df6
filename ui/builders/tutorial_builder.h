#pragma once
// The undo tutorial's look: the screen dimmed around the undo button's place at the upper left, a
// pointing hand and a short line of text beside it, and the tutorial's own undo button in that place.
namespace pb {

class GameObject;
class TutorUndoWindow;
struct UiLook;

// Adds the window as a stretched child of `root` (the interface canvas, above the level controls).
TutorUndoWindow& BuildUndoTutorial(GameObject& root, const UiLook& look);

}  // namespace pb
