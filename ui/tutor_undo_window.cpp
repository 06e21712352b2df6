#include "ui/tutor_undo_window.h"

#include <cassert>

#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "ui/tutorial_service.h"
#include "ui/tutorial_undo_button_controller.h"

namespace pb {

void TutorUndoWindow::Inject(Container& container) {
  container.Construct(*this, &TutorUndoWindow::Construct);
}

void TutorUndoWindow::OnCreate() {
  assert(_tutorialService != nullptr && "the undo tutorial was made outside the container");
  // Done in an earlier run (or earlier in this one): the window goes at the end of the frame.
  if (_tutorialService != nullptr && _tutorialService->UndoTutorialShown()) engine().Destroy(gameObject());
  BaseWindowController::OnCreate();
  if (_tutorialService != nullptr)
    _subscriptions += _tutorialService->ShowUndoTutorial.Subscribe([this] { Show(); });
  assert(_tutorialUndoButtonController != nullptr && "the undo tutorial needs its undo button");
  if (_tutorialUndoButtonController != nullptr)
    _subscriptions +=
        _tutorialUndoButtonController->OnClicked.Subscribe([this] { engine().Destroy(gameObject()); });
}

}  // namespace pb
