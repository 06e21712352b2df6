#include "ui/final_window_choose.h"

#include <cassert>

#include "app/remote_configs_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "ui/final_window_controller.h"

namespace pb {

void FinalWindowChoose::Inject(Container& container) {
  container.Construct(*this, &FinalWindowChoose::Construct);
}

void FinalWindowChoose::OnCreate() {
  assert(defaultFinalWindow != nullptr && "the final windows need a default window");
  for (FinalWindowController* window : {defaultFinalWindow, finalWindowWithMatchCard, finalPencilWindow})
    if (window != nullptr) window->gameObject().SetActive(false);
  FinalWindowController* selected = nullptr;
  switch (_remoteConfigsService->FinalWindowMode()) {
    case FinalWindowMode::match:
      selected = finalWindowWithMatchCard;
      break;
    case FinalWindowMode::pencilProgress:
      selected = finalPencilWindow;
      break;
    case FinalWindowMode::classic:
    case FinalWindowMode::matchPlusPencilProgress:
      break;
  }
  _chosen = selected != nullptr ? selected : defaultFinalWindow;
  if (_chosen == nullptr) return;
  _chosen->gameObject().SetActive(true);
  _chosen->Init();
}

}  // namespace pb
