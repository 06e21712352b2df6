#pragma once
// The entry component of the "Game" scene: builds the gameplay objects, picks the pencil controller of
// the configured game mode, creates one colouring manager per level mode and loads the first level.
#include <memory>
#include <string>

#include "levels/level_mode.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"
#include "ui/builders/nice_words_builder.h"

namespace pb {

class BasePencilController;
class ClassicLevelService;
class ColoringManager;
class ColoringService;
class Container;
class GameObject;
class GameStateService;
class GameplayComponents;
class HoldAreaUIController;
class LargeLevelsService;
class MainLevelService;
class NiceWordsController;
class RemoteConfigsService;
class RenderController;

class ColoringGame : public Component {
 public:
  // The render controller is none when the game runs without graphics.
  // `language` is the player's language code, for the words the gameplay pictures carry.
  // `niceWords` builds the praise-word display; none: a display without words (it still plays).
  ColoringGame(LevelMode levelMode, HoldAreaUIController& holdArea, GameObject& pencilRig,
               RenderController* renderController, std::string language, NiceWordsTemplate niceWords = {});
  ~ColoringGame() override;

  void Inject(Container& container) override;
  void Construct(MainLevelService& mainLevelService, ClassicLevelService& classicLevelService,
                 LargeLevelsService& largeLevelsService, GameStateService& gameStateService,
                 ColoringService& coloringService, RemoteConfigsService& remoteConfigsService,
                 Container& container);

  void Start() override;
  void OnNewColorChosen(pb::Color color);
  void ChangeColoringManager(LevelMode levelMode);

  ColoringManager& ClassicColoring() const { return *_classicColoring; }
  ColoringManager& LargeColoring() const { return *_largeColoring; }
  ColoringManager* CurrentColoringManager() const { return _currentColoringManager; }
  GameplayComponents* Gameplay() const { return _gameplayComponents; }
  NiceWordsController* NiceWords() const { return _niceWords; }

 private:
  BasePencilController& GetPencilMode();
  void CreateColoringManagers(BasePencilController& controller);
  void LoadFirstLevel();

  LevelMode levelMode;
  HoldAreaUIController& _holdArea;
  GameObject& _pencilRig;
  RenderController* _renderController;
  std::string _language;
  NiceWordsTemplate niceWords;
  Container* _container = nullptr;
  GameplayComponents* _gameplayComponents = nullptr;
  NiceWordsController* _niceWords = nullptr;
  MainLevelService* _mainLevelService = nullptr;
  ClassicLevelService* _classicLevelService = nullptr;
  LargeLevelsService* _largeLevelsService = nullptr;
  GameStateService* _gameStateService = nullptr;
  ColoringService* _coloringService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  std::unique_ptr<ColoringManager> _classicColoring;
  std::unique_ptr<ColoringManager> _largeColoring;
  ColoringManager* _currentColoringManager = nullptr;
  BasePencilController* _pencilController = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
