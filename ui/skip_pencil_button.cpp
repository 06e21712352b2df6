#include "ui/skip_pencil_button.h"

#include "levels/classic_level_service.h"
#include "platform/container.h"

namespace pb {

void SkipPencilButton::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &SkipPencilButton::Construct);
}

void SkipPencilButton::OnCreate() {
  ButtonController::OnCreate();
  // The final window hides itself through its own subscription to this click.
  _clicks += OnClicked.Subscribe([this] { classicLevelService->NextLevelClicked(); });
}

}  // namespace pb
