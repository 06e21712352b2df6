#pragma once
// The testers' debug menu: opened and closed from the settings interfaces' debug button, it jumps to any
// classic level with a slider or with step buttons. The publisher's banner is hidden while it is open.
//
// The controller sits on an object that stays active; `debugMenu` is the part that opens and closes.
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class Button;
class ClassicLevelService;
class Container;
class DebugService;
class GameObject;
class MainLevelService;
class TextLabel;

namespace Qiro_UI {
class SliderController;
}

class DebugUiController final : public Component {
 public:
  // Authored. The slider's engine slider must be set (or found on its object) before this controller is
  // created: the menu, and the slider with it, may still be inactive then.
  Qiro_UI::SliderController* sliderController = nullptr;
  TextLabel* levelNumInSlider = nullptr;
  Button* leftButton = nullptr;
  Button* rightButton = nullptr;
  GameObject* debugMenu = nullptr;
  // Closes the menu when it is open; optional.
  Button* closeButton = nullptr;

  void Inject(Container& container) override;
  void Construct(DebugService& debugService, ClassicLevelService& classicLevelService,
                 MainLevelService& mainLevelService);
  void OnCreate() override;

 private:
  void ToggleMenu();
  void RefreshSlider();
  void ChangeLevelNumber(float sliderValue);
  void LoadChosenLevel();
  void StepBack();
  void StepForward();

  ClassicLevelService* classicLevelService = nullptr;
  DebugService* _debugService = nullptr;
  MainLevelService* _mainLevelService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
