#pragma once
// The classic mode's level-end canvas over the game's interface: the completed banner at the top (a trophy
// and three stars, no words) and the three final windows (the plain one with its big next-level button
// and, under it, a smaller restart button; the match window; the pencil-progress window). All start
// hidden; the final-window choice wires the configured window when the canvas is created.
#include "ui/builders/opening_pop.h"

namespace pb {

class FinalWindowChoose;
class GameObject;
class NextLevelButtonController;
class RestartButtonController;
struct UiLook;

namespace final_window_layout {
inline constexpr float kBannerWidth = 860;
inline constexpr float kBannerHeight = 230;
inline constexpr float kBannerTop = 240;  // from the top of the safe area
inline constexpr float kTrophySize = 160;
inline constexpr float kStarSize = 120;
inline constexpr int kStarCount = 3;
inline constexpr float kNextWidth = 640;
inline constexpr float kNextHeight = 220;
inline constexpr float kNextBottom = 440;  // from the bottom of the safe area
inline constexpr float kRestartWidth = 440;
inline constexpr float kRestartHeight = 150;
inline constexpr float kRestartBottom = 230;
inline constexpr OpeningPop kBannerPop{.from = 0.6f, .overshoot = 1.08f, .seconds = 0.3f};
inline constexpr float kShowSeconds = 0.25f;
inline constexpr float kHideSeconds = 0.15f;
}  // namespace final_window_layout

struct FinalButtons {
  NextLevelButtonController* next = nullptr;
  RestartButtonController* restart = nullptr;
};

// The two buttons every final window ends with: the big next-level button and, under it, the smaller
// restart button, low in `window` (a stretched object).
FinalButtons AddFinalButtons(GameObject& window, const UiLook& look);

// Fills `root` (an object that the caller instantiates through the container) with a canvas.
FinalWindowChoose& BuildFinalWindows(GameObject& root, const UiLook& look);

}  // namespace pb
