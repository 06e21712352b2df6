#pragma once
// The rating pop-up on its own canvas above the rest of the interface, the level-end windows included: a
// dimmed screen and a warm card with a star badge, the title and the question, five stars, the rate
// button (grey until a star is chosen) and a close button that only comes after a while.
#include <memory>

#include "services/rate_us_service.h"
#include "ui/builders/opening_pop.h"

namespace pb {

class GameObject;
class RateUsPopup;
struct UiLook;

namespace rate_us_layout {
inline constexpr int kSortingOrder = 40;  // above the game's interface and its level-end windows
inline constexpr float kPanelWidth = 900;
inline constexpr float kPanelHeight = 980;
inline constexpr float kBadgeSize = 250;
inline constexpr float kStarSize = 142;
inline constexpr float kStarGap = 22;
inline constexpr float kRateButtonWidth = 620;
inline constexpr float kRateButtonHeight = 172;
inline constexpr float kCloseSize = 120;
inline constexpr OpeningPop kPanelPop{.from = 0.7f, .overshoot = 1.05f, .seconds = 0.3f};
inline constexpr float kHideSeconds = 0.2f;
}  // namespace rate_us_layout

// Fills `root`, an object at the top of the scene that the caller instantiates through the container: it
// gets its own canvas. The pop-up starts hidden.
RateUsPopup& BuildRateUsPopup(GameObject& root, const UiLook& look);

// What RateUsService creates the pop-up with: a new "RateUsPopUp" object in the active scene, built
// through the container, drawn with `look` (kept alive by the template).
RateUsService::PopUpTemplate RateUsPopUpTemplate(std::shared_ptr<const UiLook> look);

}  // namespace pb
