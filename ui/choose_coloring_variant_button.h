#pragma once
// A button of the colouring-variant choice. The paid automatic button asks for a rewarded advertisement
// and shows its loading state until the answer comes; the variant counts only when it is earned.
#include <vector>

#include "levels/level_mode.h"
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class Container;
class GameObject;
class GameStateService;
class VantorService;

class ChooseColoringVariantButton : public ButtonController {
 public:
  // Authored.
  ColoringVariants ColoringVariant = ColoringVariants::free;
  bool ForReward = false;
  std::vector<GameObject*> loadingStateObjects;

  void Inject(Container& container) override;
  void Construct(GameStateService& gameStateService, VantorService& vantorService);
  void OnAwake() override;

  bool IsLoading() const { return _loading; }

 private:
  void OnClick();
  void OnReward(bool result);
  void SetLoadingState(bool loading);

  GameStateService* _gameStateService = nullptr;
  VantorService* _vantorService = nullptr;
  bool _loading = false;
  SubscriptionBag _clicks;
};

}  // namespace pb
