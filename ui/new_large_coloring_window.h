#pragma once
// The announcement of a large picture that has just opened: its preview, a button that starts colouring
// it at once and one that lets it wait in the gallery. The remote configuration chooses whether it is
// shown never, for the first new picture of the player's life only, or for every new picture.
#include "platform/events.h"
#include "ui/base_window_controller.h"

namespace pb {

class ButtonController;
class Container;
class GameObject;
class GameStateService;
class LargeLevelData;
class LargeLevelPresentationService;
class LargeLevelsService;
class PreferencesStore;
class RawImage;
class RemoteConfigsService;

class NewLargeColoringWindow : public BaseWindowController {
 public:
  static constexpr const char* kWasFirstLevelPresentedKey = "WasFirstLevelPresented";

  ButtonController* startColoring = nullptr;
  ButtonController* skip = nullptr;
  RawImage* currentPreview = nullptr;
  GameObject* assetLoadingState = nullptr;  // shown while the picture's level loads

  void Inject(Container& container) override;
  void Construct(GameStateService& gameStateService, LargeLevelPresentationService& presentationService,
                 LargeLevelsService& largeLevelsService, RemoteConfigsService& remoteConfigsService,
                 PreferencesStore& preferences);
  void OnCreate() override;

  // Whether a picture has ever been announced in this player's life.
  bool WasFirstLevelPresented() const;
  void SetWasFirstLevelPresented(bool value);
  // The picture announced last; null before the first announcement.
  LargeLevelData* AnnouncedLevel() const { return _levelData; }

 private:
  void OnNewLevelNow(LargeLevelData& levelData);
  void Present(LargeLevelData& levelData);
  void StartColoring();
  void Skip();
  void SetLoading(bool loading);

  GameStateService* _gameStateService = nullptr;
  LargeLevelData* _levelData = nullptr;
  LargeLevelPresentationService* _presentationService = nullptr;
  LargeLevelsService* _largeLevelsService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  PreferencesStore* _preferences = nullptr;
  bool _loading = false;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
