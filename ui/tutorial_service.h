#pragma once
// Remembers in the preferences store whether the undo tutorial is done, and carries the request to show
// it. It is done for good once it has been asked for, or once the player has found the undo button.
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class PreferencesStore;

class TutorialService {
 public:
  static constexpr const char* UndoTutorialShownKey = "UndoTutorialShownKey";

  TutorialService(ClassicLevelService& classicLevelService, PreferencesStore& preferences);
  TutorialService(const TutorialService&) = delete;
  TutorialService& operator=(const TutorialService&) = delete;

  // Marks the tutorial done when it is asked for and when a stage is restarted.
  void Initialize();

  // Any non-zero value at the key counts as shown; absent is not shown.
  bool UndoTutorialShown() const;

  // Raised by the wrong-line pencil when a border path ends with a wrong line that stays.
  Event<> ShowUndoTutorial;

 private:
  void SetUndoTutorialShown(bool value);

  ClassicLevelService& classicLevelService;
  PreferencesStore& _preferences;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
