#pragma once
// Looks of the large-pictures gallery: a full-screen window with a header (title, close button) above a
// two-column scroll view of picture cards, and the window that shows a completed picture big.
namespace pb {

class GameObject;
class LargeLevelsGalleryWindow;
struct UiLook;

namespace large_gallery_layout {
inline constexpr float kHeaderHeight = 220;
inline constexpr float kCloseSize = 150;
inline constexpr float kCardWidth = 470;
inline constexpr float kCardHeight = 560;
inline constexpr float kCardGap = 40;
inline constexpr float kIconSize = 430;
inline constexpr float kStateIconSize = 110;
inline constexpr float kBadgeSize = 96;
inline constexpr float kPulseSeconds = 1.2f;
inline constexpr float kFadeSeconds = 0.2f;
inline constexpr float kCompletedImageSize = 960;
}  // namespace large_gallery_layout

// Builds the gallery window (hidden) under root, a full-screen interface object; its cards are made from
// the large pictures' records when the window is created.
LargeLevelsGalleryWindow& BuildLargeGallery(GameObject& root, const UiLook& look);

// One picture card on `object`: the item template of the gallery.
void BuildLargeLevelItem(GameObject& object, const UiLook& look);

}  // namespace pb
