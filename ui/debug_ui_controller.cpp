/*
 * Lets a tester pick a classic level and keeps the slider, its number label and the level service
 * in agreement. Dragging stores the choice on each move, but the level is loaded only when the
 * drag ends or a step button is clicked. The service holds a zero-based index and a shown number,
 * which the handlers here set to the index plus one; RefreshSlider reads the number back for
 * display. Construct has to run before OnCreate, which uses the level service at once.
 */
#include "ui/debug_ui_controller.h"

#include <cassert>
#include <string>

#include "app/main_level_service.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/vantor.h"
#include "services/debug_service.h"
#include "ui/qiro/slider_controller.h"

namespace pb {

void DebugUiController::Inject(Container& container) {
  container.Construct(*this, &DebugUiController::Construct);
}

void DebugUiController::Construct(DebugService& debugService, ClassicLevelService& levelService,
                                  MainLevelService& mainLevelService) {
  _debugService = &debugService;
  classicLevelService = &levelService;
  _mainLevelService = &mainLevelService;
  // This subscription starts at injection, before OnCreate, so debugMenu must already be set when
  // the debug button is first clicked.
  _subscriptions += _debugService->OnDebugClicked.Subscribe([this] { ToggleMenu(); });
}

void DebugUiController::OnCreate() {
  assert(sliderController != nullptr && levelNumInSlider != nullptr && leftButton != nullptr &&
         rightButton != nullptr && debugMenu != nullptr && "the debug menu needs all its parts");
  assert(classicLevelService != nullptr && "the debug menu is created through the container");
  _subscriptions += sliderController->DragMoved.Subscribe([this](float value) { ChangeLevelNumber(value); });
  _subscriptions += sliderController->DragEnded.Subscribe([this](float) { LoadChosenLevel(); });
  // The range starts at 1 because the slider carries level numbers, not indices. It is set before
  // RefreshSlider places the handle.
  sliderController->SetMinValue(1);
  sliderController->SetMaxValue(static_cast<float>(classicLevelService->LevelsCount()));
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { RefreshSlider(); });
  _subscriptions += leftButton->OnClick().Subscribe([this] { StepBack(); });
  _subscriptions += rightButton->OnClick().Subscribe([this] { StepForward(); });
  if (closeButton != nullptr)
    _subscriptions += closeButton->OnClick().Subscribe([this] {
      // ToggleMenu would open a closed menu, hence the check.
      if (debugMenu->activeSelf()) ToggleMenu();
    });
  RefreshSlider();
}

void DebugUiController::ToggleMenu() {
  debugMenu->SetActive(!debugMenu->activeSelf());
  if (debugMenu->activeSelf())
    Vantor::hideBanner();
  else
    Vantor::showBanner();
}

void DebugUiController::RefreshSlider() {
  const int number = classicLevelService->LevelShowNumber();
  sliderController->SetValue(static_cast<float>(number));
  levelNumInSlider->SetText(std::to_string(number));
}

void DebugUiController::ChangeLevelNumber(float sliderValue) {
  // The slider also moves when the menu is refreshed while closed; only a tester's choice counts.
  if (!debugMenu->activeSelf()) return;
  // The cast drops the fraction: a slider at 7.9 gives number 7 and index 6.
  const int number = static_cast<int>(sliderValue);
  classicLevelService->SetLevelShowNumber(number);
  classicLevelService->SetLevelIndex(number - 1);
  classicLevelService->SetLap(0);
  RefreshSlider();
}

void DebugUiController::LoadChosenLevel() {
  // In the large mode the choice is only stored; the classic mode starts there when it is played again.
  if (_mainLevelService->CurrentLevelService != classicLevelService) return;
  // The drag and both step buttons store their choice before they get here.
  classicLevelService->FinisLevelWithDebug();
}

void DebugUiController::StepBack() {
  // The number below is taken from the index as the service returns it after this write, not from
  // the value passed in. From index 4, the step gives index 3 and number 4.
  classicLevelService->SetLevelIndex(classicLevelService->LevelIndex() - 1);
  classicLevelService->SetLevelShowNumber(classicLevelService->LevelIndex() + 1);
  RefreshSlider();
  LoadChosenLevel();
}

void DebugUiController::StepForward() {
  classicLevelService->SetLevelIndex(classicLevelService->LevelIndex() + 1);
  // The stored index reads back wrapped past the last level: stay on the last one instead.
  if (classicLevelService->LevelIndex() == 0)
    classicLevelService->SetLevelIndex(classicLevelService->LevelsCount() - 1);
  // With 50 levels, a step from index 49 asks for 50, reads back 0 and is put on 49 again, so the
  // number stays 50.
  classicLevelService->SetLevelShowNumber(classicLevelService->LevelIndex() + 1);
  RefreshSlider();
  LoadChosenLevel();
}

}  // namespace pb
