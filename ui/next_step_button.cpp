/*
 * Shows the button when the classic or the large service reports most areas completed, and hides
 * it at their resets or after a press. Update rewrites the image's raycastTarget every frame, so
 * the pointer state decides whether the button can be pressed. Injection must come before OnAwake,
 * which subscribes to both services. A press goes to whichever service is current at that moment.
 */
#include "ui/next_step_button.h"

#include <cassert>

#include "app/main_level_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "pencil/hold_area_ui_controller.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/ui_graphic.h"

namespace pb {

void NextStepButton::Inject(Container& container) {
  ButtonController::Inject(container);
  container.Construct(*this, &NextStepButton::Construct);
}

void NextStepButton::Construct(MainLevelService& mainLevelService, ClassicLevelService& classic,
                               LargeLevelsService& large) {
  _mainLevelService = &mainLevelService;
  _classicLevelService = &classic;
  _largeLevelsService = &large;
}

void NextStepButton::OnAwake() {
  ButtonController::OnAwake();
  // Both services are cast to their common interface because a braced list in a range-for needs
  // one element type.
  for (ILevelService* service : {static_cast<ILevelService*>(_classicLevelService),
                                 static_cast<ILevelService*>(_largeLevelsService)}) {
    _subscriptions += service->OnMostOfAreasCompleted.Subscribe([this] { Show(); });
    _subscriptions += service->OnResetDataBetweenPath.Subscribe([this] { HideDespiteTransition(); });
    _subscriptions += service->OnResetDataBetweenLevels.Subscribe([this] { HideDespiteTransition(); });
  }
  _subscriptions += OnClicked.Subscribe([this] { Click(); });
  if (buttonImage == nullptr) buttonImage = gameObject().GetComponent<UIGraphic>();
  assert(buttonImage != nullptr && "the next-step button needs its image");
  // The image takes no pointer until the first Update has checked for a drawing finger.
  if (buttonImage != nullptr) buttonImage->raycastTarget = false;
}

void NextStepButton::Start() {
  if (_holdAreaUIController == nullptr)
    _holdAreaUIController = engine().activeScene().FindComponent<HoldAreaUIController>(true);
}

void NextStepButton::Update() {
  // A pointer that is down without a hold does not count as drawing, otherwise the button would
  // refuse its own press. Without a hold area the image stays pressable.
  const bool drawing = engine().pointer().IsDown() && _holdAreaUIController != nullptr &&
                       _holdAreaUIController->IsHoldingNow();
  if (buttonImage != nullptr) buttonImage->raycastTarget = !drawing;
}

void NextStepButton::Click() {
  ILevelService* current = _mainLevelService->CurrentLevelService;
  assert(current != nullptr && "the next step is pressed before a level mode is current");
  if (current != nullptr) current->NextStepClicked();
  HideDespiteTransition();
}

}  // namespace pb
