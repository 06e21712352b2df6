#pragma once
// The next-step button of the free colouring modes: it comes up once most of an area is coloured and,
// pressed, tells the current level service to go on. A finger that is drawing (held on the hold area)
// cannot press it by sliding onto it: its image takes the pointer only while no drawing finger is down.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class HoldAreaUIController;
class LargeLevelsService;
class MainLevelService;
class UIGraphic;

class NextStepButton : public ButtonController {
 public:
  // The hold area beneath the interface; the scene's own when none is set.
  HoldAreaUIController* _holdAreaUIController = nullptr;
  // The image that takes the press; the one on the button's own object when none is set.
  UIGraphic* buttonImage = nullptr;

  void Inject(Container& container) override;
  void Construct(MainLevelService& mainLevelService, ClassicLevelService& classicLevelService,
                 LargeLevelsService& largeLevelsService);

  void OnAwake() override;
  // The press makes no click sound.
  void ClickSound() override {}
  void Start() override;
  void Update() override;

 private:
  void Click();

  ClassicLevelService* _classicLevelService = nullptr;
  MainLevelService* _mainLevelService = nullptr;
  LargeLevelsService* _largeLevelsService = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
