#pragma once
// One picture of the large-pictures gallery: locked until the classic level number reaches the picture's
// OpenLevel, then free or behind a rewarded advertisement, and completed once won. Tapping an opened
// picture switches the game to the large mode and loads it; tapping a completed one asks for its image.
#include <memory>
#include <vector>

#include "platform/events.h"
#include "ui/button_controller.h"

namespace pb {

class GameObject;
class GameStateService;
class LargeLevelData;
class LargeLevelsService;
class MainLevelService;
class RawImage;
class TextLabel;
class Texture;
class VantorService;

class LargeLevelItemUI : public ButtonController {
 public:
  // The item's looks; authored.
  GameObject* lockState = nullptr;
  GameObject* openedRewardState = nullptr;
  GameObject* openedNotRewardState = nullptr;
  GameObject* completedState = nullptr;
  GameObject* assetLoadingState = nullptr;       // while the picture's level loads
  GameObject* newState = nullptr;                // the new-content mark
  TextLabel* openLevelText = nullptr;            // the classic level number at which the picture opens
  std::vector<RawImage*> levelsIcons;            // every slot that shows the picture's gallery icon
  std::vector<GameObject*> loadingStateObjects;  // while a rewarded advertisement is requested

  pb::LargeLevelData* LargeLevelData = nullptr;

  // Raised when the picture's level has loaded.
  Event<> OnLevelEntered;
  // Raised with the picture's completed image when a completed item is tapped.
  Event<std::shared_ptr<Texture>> OnCompletedImageCalled;

  void Init(MainLevelService& mainLevelService, pb::LargeLevelData& largeLevelData,
            LargeLevelsService& largeLevelsService, VantorService& vantorService,
            GameStateService& gameStateService);
  void OnAwake() override;

  // Sets the look for the classic level now shown; `isItemShownNow` consumes the new-content mark.
  void SetLargeLevelItemState(int levelShowNumber, bool isItemShownNow);
  // Every icon slot shows the picture's gallery icon (its latest screenshot, else the authored icon).
  void RefreshIcons();
  // Abandons a rewarded request in progress (its answer never comes) and shows the default look.
  void ResetLoading();

  bool IsForReward() const { return isForReward; }
  bool IsLoading() const { return isLoading; }
  bool IsCompleted() const { return isCompleted; }

  // A picture is being entered: every item ignores taps until the gallery has been shown again.
  static bool OneOfTheseInstancesStarted() { return oneOfTheseInstancesStarted; }
  static void AllowStartAgain() { oneOfTheseInstancesStarted = false; }

 private:
  void OnTap();
  void OnReward(bool rewarded);
  void StartLevel();
  void ResetLook();
  void SetLoadingLook();
  void SetDefaultLook();

  static inline bool oneOfTheseInstancesStarted = false;

  VantorService* _vantorService = nullptr;
  LargeLevelsService* _largeLevelsService = nullptr;
  GameStateService* _gameStateService = nullptr;
  MainLevelService* _mainLevelService = nullptr;
  bool isForReward = false;
  bool isLoading = false;
  bool isCompleted = false;
  SubscriptionBag _clicks;
};

}  // namespace pb
