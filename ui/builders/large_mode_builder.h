#pragma once
// The large mode's canvas: the overlay with the exit button at the upper left (nothing else over the
// picture), the final window of a won picture (its completed banner, a trophy and "picture complete", and
// the exit button as its one big button), and over them the announcement of a newly opened picture (a dim,
// a card with the title, the picture's preview, a big start-colouring button, a smaller skip button and the
// loading look of the picture). All start hidden and show themselves when the large mode asks for them.
namespace pb {

class GameObject;
struct UiLook;

namespace large_mode_layout {
inline constexpr float kExitSize = 150;  // the round exit button, where the classic undo button sits
inline constexpr float kExitLeft = 48;   // from the left and top of the safe area
inline constexpr float kExitTop = 48;
inline constexpr float kCardWidth = 920;
inline constexpr float kCardHeight = 1400;
inline constexpr float kTitleY = 590;  // from the card's middle
inline constexpr float kTitleHeight = 130;
inline constexpr float kPreviewSize = 700;
inline constexpr float kPreviewY = 120;
inline constexpr float kStartWidth = 700;
inline constexpr float kStartHeight = 200;
inline constexpr float kStartY = -400;
inline constexpr float kSkipWidth = 440;
inline constexpr float kSkipHeight = 130;
inline constexpr float kSkipY = -600;
inline constexpr float kShowSeconds = 0.25f;
inline constexpr float kHideSeconds = 0.15f;
}  // namespace large_mode_layout

// Fills `root` (an object that the caller instantiates through the container) with a canvas.
void BuildLargeModeWindows(GameObject& root, const UiLook& look);

}  // namespace pb
