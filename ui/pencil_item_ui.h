#pragma once
// One pencil of the pencil gallery: a card whose look says whether the pencil is chosen, owned, filling
// up, earned and waiting to be taken for an advertisement, or still locked. Tapping an owned pencil
// chooses it; tapping an earned one asks for a rewarded advertisement first.
#include <string>
#include <vector>

#include "collection/pencil_configs.h"
#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class Container;
class GameObject;
class PencilService;
class PencilSprites;
class PreferencesStore;
class TextLabel;
class TextureLoads;
class UIImageElement;
class VantorService;

class PencilItemUI : public ButtonController {
 public:
  // Followed after the pencil's ID: 1 once the pencil's new-content mark has been shown.
  static constexpr const char* PencilJustOpenedKey = "PencilJustOpened";

  // Authored looks; exactly one of the five is active after a look has been set.
  GameObject* openedInactiveState = nullptr;
  GameObject* inProgressState = nullptr;
  GameObject* lockState = nullptr;
  GameObject* activeState = nullptr;
  GameObject* rewardState = nullptr;
  UIImageElement* progressImage = nullptr;  // filled to the pencil's progress in the in-progress look
  TextLabel* openLevelText = nullptr;       // the pencil's OpenLevel in the locked look
  std::vector<UIImageElement*> pencilIcons;
  std::vector<GameObject*> loadingStateObjects;
  GameObject* newState = nullptr;

  PencilData pencilData;
  // Raised when a tap has made this item's pencil current.
  Event<> OnPencilChosen;

  void Inject(Container& container) override;
  void OnAwake() override;
  // Gives the item its pencil and services and shows the pencil's gallery icon.
  void Init(const PencilData& pencil, VantorService& vantorService, PencilService& pencilService);

  // Chooses the look for the shown classic level number. `isItemVisibleNow`: the player sees the
  // gallery now, so a mark shown is consumed.
  void SetPencilItemState(int levelShowNumber, bool isItemVisibleNow);
  // The chosen look: the pencil is current (and so unlocked).
  void ShowChosenLook(bool isItemVisibleNow);

  // Abandons a rewarded request this item is waiting for and shows the default look.
  void CancelLoading();

  bool IsItemNew() const;
  void SetItemAsShowed();

  bool IsChosen() const;
  bool IsForReward() const { return forReward; }
  bool IsLoading() const { return loadingState; }
  bool IsUnlocked() const { return unlocked; }
  bool ReceivesInput() const;

 private:
  void ResetLook();
  void Activate(GameObject* look);
  void SetReceivesInput(bool receives);
  void OnClick();
  void OnReward(bool rewarded);
  void ChoosePencil();
  void SetDefaultLook();

  PencilService* _pencilService = nullptr;
  VantorService* _vantorService = nullptr;
  PencilSprites* _sprites = nullptr;
  TextureLoads* _loads = nullptr;  // the gallery's pictures come late when the game loads through it
  PreferencesStore* _preferences = nullptr;
  bool forReward = false;
  bool loadingState = false;
  bool unlocked = false;
  SubscriptionBag _clicks;
};

}  // namespace pb
