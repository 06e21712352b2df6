#pragma once
// The match mode's final window: the score counting up over its fill bar, the final card under it, and
// the next-level and restart buttons; it shares the completed banner with the other final windows.
namespace pb {

class CompletedWindow;
class GameObject;
class MatchFinalWindow;
struct UiLook;

// Adds the window under `safe` (the level-end canvas's safe area); it starts hidden.
MatchFinalWindow& BuildMatchFinalWindow(GameObject& safe, const UiLook& look, CompletedWindow& banner);

}  // namespace pb
