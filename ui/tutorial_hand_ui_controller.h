#pragma once
// The pointing hand of the first level: the colour buttons place it on the right colour; it goes for good
// when the first classic level of the run is left.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class ClassicLevelService;
class Container;

class TutorialHandUiController : public BaseWindowController {
 public:
  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classic) { classicLevelService = &classic; }
  void OnCreate() override;

 private:
  ClassicLevelService* classicLevelService = nullptr;
  Subscription _levelFinished;
};

}  // namespace pb
