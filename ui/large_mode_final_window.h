#pragma once
// The window at a large picture's win: its completed banner, then itself, with the exit button as its
// one button; the exit button's click hides both.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class CompletedWindow;
class Container;
class ExitLargeModeButton;
class LargeLevelsService;

class LargeModeFinalWindow : public BaseWindowController {
 public:
  CompletedWindow* completedWindow = nullptr;
  ExitLargeModeButton* exitLargeModeButton = nullptr;

  void Inject(Container& container) override;
  void Construct(LargeLevelsService& largeLevelsService);
  void OnCreate() override;
  // The banner first, then the window.
  void Show() override;

 private:
  LargeLevelsService* _largeLevelsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
