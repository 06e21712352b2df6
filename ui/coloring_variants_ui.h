#pragma once
// The choice between colouring by hand and letting the game colour, asked once per level in the
// free-plus-auto game mode. The automatic variant is free until the player has chosen it once; then,
// when the configuration says so, it costs a rewarded advertisement on every later level.
#include <functional>
#include <vector>

#include "levels/level_mode.h"
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class BaseWindowController;
class ChooseColoringVariantButton;
class ClassicLevelService;
class Container;
class GameStateService;
class PreferencesStore;
class RemoteConfigsService;

class ColoringVariantsUI : public Component {
 public:
  static constexpr const char* AutoModeChosenKey = "AutoModeChosenKey";

  // Authored: the group whose automatic button asks for an advertisement, and the free group.
  BaseWindowController* buttonsReward = nullptr;
  BaseWindowController* buttonsNoReward = nullptr;
  std::vector<ChooseColoringVariantButton*> _variantButtons;

  void Inject(Container& container) override;
  void Construct(RemoteConfigsService& remoteConfigsService, ClassicLevelService& classicLevelService,
                 GameStateService& gameStateService, PreferencesStore& preferences);
  void OnCreate() override;

  // Offers the variants, or calls `callback` at once when this level's variant is already chosen.
  void ShowColoringVariants(std::function<void()> callback);

  bool VariantChosen() const { return _variantChosen; }
  bool AutoModeWasChosen() const;
  bool ForReward() const { return forReward; }

 private:
  void SetAutoModeWasChosen(bool value);
  void OnVariantChosen(ColoringVariants variant);

  RemoteConfigsService* _remoteConfigsService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  GameStateService* _gameStateService = nullptr;
  PreferencesStore* _preferences = nullptr;
  bool forReward = false;
  // Not stored: after a restart of the game the automatic variant costs again from the first level on.
  int levelWasGetAutoByReward = 1;
  std::function<void()> chooseVariantCallback;
  bool _variantChosen = false;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
