/*
 * Follows the classic level service: a start writes the number and shows the window, while a win
 * and a finish hide it. Injection has to come before OnCreate, which subscribes to the injected
 * service.
 */
#include "ui/level_show_num_ui_controller.h"

#include <cassert>
#include <string>

#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/ui/text_label.h"

namespace pb {

namespace {

// Shown before the number whatever the device language.
constexpr const char* kLevelLabel = "关卡";

}  // namespace

void LevelShowNumUIController::Inject(Container& container) {
  BaseWindowController::Inject(container);
  container.Construct(*this, &LevelShowNumUIController::Construct);
}

void LevelShowNumUIController::OnCreate() {
  BaseWindowController::OnCreate();
  assert(classicLevelService != nullptr && "the level number is made without the container");
  // With asserts compiled out, a missing service leaves the window without subscriptions, so
  // OnLevelStarted does not run with a null service.
  if (classicLevelService == nullptr) return;
  _subscriptions += classicLevelService->OnLevelStarted.Subscribe([this] { OnLevelStarted(); });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] { Hide(); });
  _subscriptions += classicLevelService->OnLevelFinished.Subscribe([this] { HideDespiteTransition(); });
}

void LevelShowNumUIController::OnLevelStarted() {
  // The text is set before the window shows, so the last level's number does not appear first.
  if (levelNum != nullptr)
    levelNum->SetText(kLevelLabel + std::to_string(classicLevelService->LevelShowNumber()));
  ShowDespiteTransition();
}

}  // namespace pb
