#pragma once
// The button that leaves the large mode, on the large-mode overlay and on the large-mode final window: it
// opens the gallery and, once the gallery covers the screen, photographs the picture for the gallery and
// switches back to the classic mode and its level. Without a gallery listening it does nothing.
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class Container;
class GameStateService;
class LargeLevelsService;
class MainLevelService;
class UIService;

class ExitLargeModeButton : public ButtonController {
 public:
  void Inject(Container& container) override;
  void Construct(GameStateService& gameStateService, UIService& uiService, MainLevelService& mainLevelService,
                 LargeLevelsService& largeLevels);
  void OnAwake() override;

  // Asks for the gallery, with ExitCallback to run when its show transition ends.
  virtual void ExitLargeMode();
  // Screenshots of the picture, the classic mode, then the classic level.
  virtual void ExitCallback();

 private:
  GameStateService* _gameStateService = nullptr;
  UIService* _uiService = nullptr;
  MainLevelService* _mainLevelService = nullptr;
  LargeLevelsService* largeLevelsService = nullptr;
  SubscriptionBag _clicks;
};

}  // namespace pb
