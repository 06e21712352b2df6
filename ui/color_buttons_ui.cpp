/*
 * Spreads the true colour and the other colours over the row of buttons. SetColorsToButtons first
 * settles trueButtonIndex, then fills the row around it; on the tutorial level the hand is moved
 * to that button in between. The index persists between calls, which lets the tutorial place move
 * on from the last one.
 */
#include "ui/color_buttons_ui.h"

#include <cassert>

#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/ui/rect_transform.h"
#include "ui/choose_color_button.h"
#include "ui/tutorial_hand_ui_controller.h"

namespace pb {

void ColorButtonsUI::Inject(Container& container) { container.Construct(*this, &ColorButtonsUI::Construct); }

void ColorButtonsUI::Construct(Random& random, ClassicLevelService& classicLevelService) {
  _random = &random;
  _classicLevelService = &classicLevelService;
}

void ColorButtonsUI::OnCreate() {
  BaseWindowController::OnCreate();
  // The hand removes itself when the first level is left; from then on there is none to place.
  if (_classicLevelService != nullptr)
    _subscriptions += _classicLevelService->OnLevelFinished.Subscribe([this] { tutorialHand = nullptr; });
}

void ColorButtonsUI::SetColorsToButtons(pb::Color trueColor, const std::vector<pb::Color>& colors,
                                        bool isTutorialLevel) {
  const int count = static_cast<int>(_colorButtons.size());
  assert(count > 0 && "the colour row has no buttons");
  // Also keeps the remainder below from dividing by zero when asserts are compiled out.
  if (count == 0) return;
  if (isTutorialLevel) {
    // The index advances before use: with three buttons and a starting index of 0, successive
    // paths get buttons 1, 2, 0.
    trueButtonIndex = (trueButtonIndex + 1) % count;
    PlaceTutorialHand();
  } else {
    // The last button never carries the true colour (unless it is the only one).
    trueButtonIndex = count > 1 && _random != nullptr ? _random->Range(0, count - 1) : 0;
  }
  // Counts only the buttons without the true colour, so the true button's place uses up none of
  // the colours.
  std::size_t other = 0;
  for (int i = 0; i < count; ++i) {
    if (i == trueButtonIndex) {
      _colorButtons[static_cast<std::size_t>(i)]->SetButtonColor(trueColor, true);
    } else {
      // With four buttons, the true one at index 1 and colours A and B, buttons 0, 2 and 3 get A,
      // B and A. An empty list falls back to the true colour, which also avoids a remainder by
      // zero.
      const pb::Color color = colors.empty() ? trueColor : colors[other++ % colors.size()];
      _colorButtons[static_cast<std::size_t>(i)]->SetButtonColor(color, false);
    }
  }
}

// Reads trueButtonIndex, so the index must be updated before the call.
void ColorButtonsUI::PlaceTutorialHand() {
  if (tutorialHand == nullptr) return;
  // The hand is hidden, moved and shown again without waiting for a running transition, so that
  // quick successive paths can't leave it at the old button.
  tutorialHand->HideDespiteTransition();
  auto* hand = tutorialHand->gameObject().GetComponent<RectTransform>();
  const auto* button =
      _colorButtons[static_cast<std::size_t>(trueButtonIndex)]->gameObject().GetComponent<RectTransform>();
  // Copying the anchored position lines the two up only if both rectangles have the same anchors
  // and the same parent space.
  if (hand != nullptr && button != nullptr) hand->anchoredPosition = button->anchoredPosition;
  tutorialHand->ShowDespiteTransition();
}

}  // namespace pb
