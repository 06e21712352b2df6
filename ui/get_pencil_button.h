#pragma once
// The pencil-progress final window's rewarded button: once the pencil in progress is full, an advertisement
// gives it to the player. While the advertisement is being requested the button shows its loading look; an
// earned reward makes the pencil current (and unlocked) and moves on to the next level.
#include <vector>

#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameObject;
class PencilService;
class VantorService;

class GetPencilButton : public ButtonController {
 public:
  // Authored: shown instead of the on and off state objects while the request runs.
  std::vector<GameObject*> loadingStateObjects;
  // Raised when the reward has been earned, before the pencil is taken and the next level starts.
  Event<> OnRewardHasGot;

  void Inject(Container& container) override;
  void Construct(VantorService& vantorService, PencilService& pencilService,
                 ClassicLevelService& classicLevelService);
  void OnAwake() override;

  // Abandons a request in progress (its answer never comes) and shows the default look.
  void ResetState();
  bool IsLoading() const { return _loading; }

 private:
  void OnClick();
  void OnReward(bool rewarded);
  void SetLoadingLook();
  void SetDefaultLook();

  VantorService* _vantorService = nullptr;
  PencilService* _pencilService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  bool _loading = false;
  SubscriptionBag _clicks;
};

}  // namespace pb
