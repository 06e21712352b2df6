#pragma once
// The row of colour buttons: one carries the true colour, at a random place, or on the first level at a
// place that moves one button on with each path, pointed out by the tutorial hand.
#include <vector>

#include "platform/events.h"
#include "platform/math.h"
#include "ui/base_window_controller.h"

namespace pb {

class ChooseColorButton;
class ClassicLevelService;
class Container;
class Random;
class TutorialHandUiController;

class ColorButtonsUI : public BaseWindowController {
 public:
  // Authored, in display order.
  std::vector<ChooseColorButton*> _colorButtons;
  TutorialHandUiController* tutorialHand = nullptr;
  int trueButtonIndex = 0;

  void Inject(Container& container) override;
  void Construct(Random& random, ClassicLevelService& classicLevelService);
  void OnCreate() override;

  // The true colour goes to one button, `colors` in turn (repeating) to the others.
  void SetColorsToButtons(pb::Color trueColor, const std::vector<pb::Color>& colors, bool isTutorialLevel);

 private:
  void PlaceTutorialHand();

  Random* _random = nullptr;
  ClassicLevelService* _classicLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
