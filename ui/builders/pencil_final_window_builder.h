#pragma once
// The pencil-progress final window: the pencil in progress filling up by what this level earned, and,
// once it is full, the get (rewarded) and skip buttons in place of the next-level and restart buttons.
namespace pb {

class CompletedWindow;
class FinalPencilProgressWindow;
class GameObject;
struct UiLook;

// Adds the window under `safe` (the level-end canvas's safe area); it starts hidden.
FinalPencilProgressWindow& BuildFinalPencilWindow(GameObject& safe, const UiLook& look,
                                                  CompletedWindow& banner);

}  // namespace pb
