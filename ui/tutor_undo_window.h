#pragma once
// The undo tutorial: once in the player's life, after the first drawn line that went noticeably wrong, it
// dims the screen and points at the undo button. Its own undo button ends it for good; a window made
// when the tutorial is already done removes itself at once.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class Container;
class TutorialService;
class TutorialUndoButtonController;

class TutorUndoWindow : public BaseWindowController {
 public:
  // The button in the regular undo button's place; authored.
  TutorialUndoButtonController* _tutorialUndoButtonController = nullptr;

  void Inject(Container& container) override;
  void Construct(TutorialService& tutorialService) { _tutorialService = &tutorialService; }
  void OnCreate() override;

 private:
  TutorialService* _tutorialService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
