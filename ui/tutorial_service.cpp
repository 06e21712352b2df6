/*
 * Turns two events, the request for the tutorial and a restarted classic stage, into one stored
 * flag. Nothing is recorded until Initialize has subscribed to them.
 */
#include "ui/tutorial_service.h"

#include "levels/classic_level_service.h"
#include "platform/preferences_store.h"

namespace pb {

TutorialService::TutorialService(ClassicLevelService& classicLevelService_, PreferencesStore& preferences)
    : classicLevelService(classicLevelService_), _preferences(preferences) {}

void TutorialService::Initialize() {
  _subscriptions += ShowUndoTutorial.Subscribe([this] { SetUndoTutorialShown(true); });
  // A player who finds the undo button unaided never needs the tutorial.
  _subscriptions +=
      classicLevelService.OnRestartStageClicked.Subscribe([this] { SetUndoTutorialShown(true); });
}

bool TutorialService::UndoTutorialShown() const { return _preferences.GetInt(UndoTutorialShownKey, 0) != 0; }

// Both callers pass true, so once the flag is written this class does not clear it again.
void TutorialService::SetUndoTutorialShown(bool value) {
  _preferences.SetInt(UndoTutorialShownKey, value ? 1 : 0);
}

}  // namespace pb
