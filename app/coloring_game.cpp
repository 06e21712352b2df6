/*
 * Sets up a playable colouring scene and keeps one of two colouring managers, classic or large, in
 * charge of it. Construct must have filled the service pointers before Start runs, because Start
 * uses them unchecked to build the display objects, the pencil controller and both managers, and
 * only then loads a level. From there a level-mode change swaps the manager and restarts its game
 * loop, while a newly chosen colour goes to whichever manager is current. Both managers share one
 * pencil controller, so just one loop may run at a time.
 */
#include "app/coloring_game.h"

#include <cassert>
#include <utility>

#include "app/coloring_manager.h"
#include "app/game_state_service.h"
#include "app/gameplay_components.h"
#include "app/large_coloring_manager.h"
#include "app/main_level_service.h"
#include "app/remote_configs_service.h"
#include "content/coloring_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "pencil/base_pencil_controller.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "ui/nice_words_controller.h"

namespace pb {

ColoringGame::ColoringGame(LevelMode mode, HoldAreaUIController& holdArea, GameObject& pencilRig,
                           RenderController* renderController, std::string language,
                           NiceWordsTemplate niceWordsTemplate)
    : levelMode(mode),
      _holdArea(holdArea),
      _pencilRig(pencilRig),
      _renderController(renderController),
      _language(std::move(language)),
      niceWords(std::move(niceWordsTemplate)) {
  // Start calls niceWords without checking it, so an empty template has to be replaced here.
  if (!niceWords)
    niceWords = [](GameObject& object) -> NiceWordsController& { return BuildNiceWords(object, {}); };
}

// Defined here because the header only forward-declares ColoringManager, and unique_ptr needs the
// complete type to delete it.
ColoringGame::~ColoringGame() = default;

void ColoringGame::Inject(Container& container) {
  Construct(container.Resolve<MainLevelService>(), container.Resolve<ClassicLevelService>(),
            container.Resolve<LargeLevelsService>(), container.Resolve<GameStateService>(),
            container.Resolve<ColoringService>(), container.Resolve<RemoteConfigsService>(), container);
}

void ColoringGame::Construct(MainLevelService& mainLevelService, ClassicLevelService& classicLevelService,
                             LargeLevelsService& largeLevelsService, GameStateService& gameStateService,
                             ColoringService& coloringService, RemoteConfigsService& remoteConfigsService,
                             Container& container) {
  _container = &container;
  _mainLevelService = &mainLevelService;
  _classicLevelService = &classicLevelService;
  _largeLevelsService = &largeLevelsService;
  _gameStateService = &gameStateService;
  _coloringService = &coloringService;
  _remoteConfigsService = &remoteConfigsService;
}

void ColoringGame::Start() {
  _niceWords = &niceWords(gameObject().CreateChild("NiceWords"));
  _gameplayComponents =
      _container
          ->Instantiate(gameObject().scene(), &gameObject(), "GameplayComponents",
                        [this](GameObject& object) { object.AddComponent<GameplayComponents>(_language); })
          .GetComponent<GameplayComponents>();
  // The controller is initialised with the gameplay components, so they have to exist by now; the
  // managers in turn need the controller and the praise words.
  BasePencilController& controller = GetPencilMode();
  CreateColoringManagers(controller);
  ChangeColoringManager(levelMode);
  // Both managers are already subscribed to their level services, so events raised during the load
  // reach them.
  LoadFirstLevel();
  _subscriptions += _gameStateService->OnLevelModeChanged.Subscribe(
      [this](LevelMode mode) { ChangeColoringManager(mode); });
  _subscriptions +=
      _coloringService->OnNewColorChosen.Subscribe([this](pb::Color color) { OnNewColorChosen(color); });
}

// The first controller whose game mode equals the configured one wins; with no match the rig's
// first controller is used. Only the chosen one is initialised here. The rig must carry at least
// one.
BasePencilController& ColoringGame::GetPencilMode() {
  const auto controllers = _pencilRig.GetComponents<BasePencilController>();
  assert(!controllers.empty() && "the pencil rig carries no pencil controller");
  BasePencilController* chosen = controllers.front();
  for (BasePencilController* controller : controllers) {
    if (controller->_gameMode() == _remoteConfigsService->GameMode()) {
      chosen = controller;
      break;
    }
  }
  chosen->Init(*_gameplayComponents);
  _pencilController = chosen;
  return *chosen;
}

void ColoringGame::CreateColoringManagers(BasePencilController& controller) {
  _classicColoring =
      std::make_unique<ClassicColoringManager>(*_classicLevelService, *_gameStateService, *_coloringService,
                                               *_niceWords, _holdArea, _renderController);
  _classicColoring->Init(controller);
  _largeColoring = std::make_unique<LargeColoringManager>(
      *_largeLevelsService, *_gameStateService, *_coloringService, *_niceWords, _holdArea, _renderController);
  _largeColoring->Init(controller);
}

// Stopping the routines first ends the old manager's endless GameLoop; FinishMode then clears up
// while that manager and its level service are still current. The first call has no manager to
// finish. Any mode other than large selects classic, and passing the mode already active still
// finishes and restarts it.
void ColoringGame::ChangeColoringManager(LevelMode mode) {
  StopAllRoutines();
  if (_currentColoringManager) _currentColoringManager->FinishMode();
  if (mode == LevelMode::large) {
    _currentColoringManager = _largeColoring.get();
    _mainLevelService->CurrentLevelService = _largeLevelsService;
  } else {
    _currentColoringManager = _classicColoring.get();
    _mainLevelService->CurrentLevelService = _classicLevelService;
  }
  _gameplayComponents->ChangeBehaviour(mode);
  StartRoutine(_currentColoringManager->GameLoop());
}

void ColoringGame::LoadFirstLevel() {
  if (levelMode == LevelMode::large)
    _largeLevelsService->LoadLevelNow();
  else
    _classicLevelService->LoadLevelNow();
}

void ColoringGame::OnNewColorChosen(pb::Color color) {
  if (_currentColoringManager) _currentColoringManager->OnNewColorChosen(color);
}

}  // namespace pb
