#pragma once
// The colour choice's own canvas under the game's interface: the colour-buttons panel at the bottom of
// the screen (the round colour swatches, the tutorial hand, the two groups of colouring-variant buttons)
// and the automatic-variant marker at the top.
namespace pb {

class ColorButtonsPanel;
class GameObject;
struct UiLook;

namespace color_choice_layout {
inline constexpr int kColorButtonCount = 4;
inline constexpr float kButtonSize = 200;  // the touch target of one colour button
inline constexpr float kButtonStep = 230;  // from one button's centre to the next
inline constexpr float kRingSize = 196;    // the ring of the pressed button
inline constexpr float kRingWidth = 14;
inline constexpr float kSwatchSize = 150;
inline constexpr float kTrayWidth = 1000;
inline constexpr float kTrayHeight = 300;
inline constexpr float kVariantWidth = 440;
inline constexpr float kVariantHeight = 220;
inline constexpr float kVariantOffset = 240;  // each variant button's centre from the tray's centre
inline constexpr float kHandSize = 170;
// Where the tutorial hand's fingertip points from: below and right of the button's centre.
inline constexpr float kHandOffsetX = 50;
inline constexpr float kHandOffsetY = -95;
inline constexpr float kMarkerSize = 140;
inline constexpr float kShowSeconds = 0.2f;
inline constexpr float kHideSeconds = 0.15f;
}  // namespace color_choice_layout

// Fills `root` (an object that the caller instantiates through the container) with a canvas.
ColorButtonsPanel& BuildColorChoice(GameObject& root, const UiLook& look);

}  // namespace pb
