/*
 * Carries a level's paths from start to finish for one level mode. Level-service events start a
 * path: a border takes its own colour, while an area waits with the pencil off screen until a
 * colour is chosen. A per-frame loop feeds the finger's state to the pencil controller and asks it
 * whether the path is done. Init has to run before the loop or any level event, since the handlers
 * use the pencil controller unchecked.
 */
#include "app/coloring_manager.h"

#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "content/render_controller.h"
#include "levels/i_level_service.h"
#include "pencil/base_pencil_controller.h"
#include "pencil/hold_area_ui_controller.h"
#include "ui/nice_words_controller.h"

namespace pb {

ColoringManager::ColoringManager(ILevelService& levelService, GameStateService& gameStateService,
                                 ColoringService& coloringService, NiceWordsController& niceWords,
                                 HoldAreaUIController& holdArea, RenderController* renderController)
    : _niceWords(niceWords),
      _holdArea(holdArea),
      _renderController(renderController),
      _levelService(levelService),
      _gameStateService(gameStateService),
      _coloringService(coloringService) {}

// Call it once: a second call would add the subscriptions again, and each path would then be
// started twice.
void ColoringManager::Init(BasePencilController& currentPencilController) {
  Subscribe();
  _basePencilController = &currentPencilController;
  _basePencilController->SubscribeOnLevelEvents(_levelService);
}

void ColoringManager::Subscribe() {
  _subscriptions += _levelService.OnStartPath.Subscribe([this](BasePathItem& path) { StartNewPath(path); });
  _subscriptions += _levelService.OnResetDataBetweenPath.Subscribe([this] { ResetData(); });
  _subscriptions += _levelService.OnResetDataBetweenLevels.Subscribe([this] { ResetData(); });
  _subscriptions += _levelService.OnLevelWon.Subscribe([this] { OnLevelWon(); });
  _subscriptions += _levelService.OnRestartStageClicked.Subscribe([this] { OnRestartStageClicked(); });
}

Routine ColoringManager::GameLoop() {
  // The pencil controller is shared between modes, so each start of the loop points it at this
  // manager's service. The loop never returns by itself; ColoringGame stops it.
  _basePencilController->SetCurrentLevelService(_levelService);
  for (;;) {
    if (_gameStateService.LevelPlayingState() && !_gameStateService.LevelWonState()) {
      BasePathItem& path = *_levelService.LevelData()->GetCurrentPath();
      if (_holdArea.IsHoldingNow()) {
        OnHolding(path);
        // Reported once between resets, on the first held frame: with a hold in frames 1 and 2, a
        // release in 3 and a hold in 4, the call comes in frame 1 only. ResetData re-arms it.
        if (!levelPlayingStarted) {
          _levelService.PlayingLevelStarted();
          levelPlayingStarted = true;
        }
      } else {
        OnFingerUp();
      }
      // Copied before FinishPath can swap the path's colouring materials for the default one.
      if (_renderController) _renderController->Copy(&path);
      if (_basePencilController->IsPathFinished(path)) FinishPath(path);
    }
    co_await NextFrame{};
  }
}

void ColoringManager::OnHolding(BasePathItem& pathItem) { _basePencilController->OnHolding(pathItem); }

void ColoringManager::OnFingerUp() { _basePencilController->OnFingerUp(); }

void ColoringManager::StartNewPath(BasePathItem& pathItem) {
  if (pathItem.IsBorder())
    StartBorderPath(pathItem);
  else
    StartColoringPath(pathItem);
  pathItem.OnStartedWithAnim();
}

void ColoringManager::StartBorderPath(BasePathItem& pathItem) {
  pathItem.SetColoringMaterials(_coloringService.ColoringMaterial, _coloringService.AlphaCutoutMaterial);
  // In the classic mode the chosen colour starts the colouring stage before this returns.
  _coloringService.ChooseNewColor(pathItem.Color());
  _basePencilController->MoveInFirstPoint(pathItem);
}

void ColoringManager::StartColoringPath(BasePathItem& pathItem) {
  // The grid material stays until a colour is chosen; OnColoringStageStarted then swaps in the
  // colouring material and brings the pencil back.
  pathItem.SetColoringMaterials(_coloringService.GridMaterialDefault, _coloringService.AlphaCutoutMaterial);
  _basePencilController->MovePencilOutOfScreen(1.0f, false);
  pathItem.SetAreas();
  _levelService.ShowColorButtons();
}

// The colour itself is not needed here, as FinishPath reads it from the colouring service. A
// choice made with no level or no current path is ignored.
void ColoringManager::OnNewColorChosen(pb::Color /*color*/) {
  if (BasePathItem* path = _levelService.LevelData() ? _levelService.LevelData()->GetCurrentPath() : nullptr)
    OnColoringStageStarted(*path);
}

void ColoringManager::OnColoringStageStarted(BasePathItem& pathItem) {
  _basePencilController->MoveInFirstPoint(pathItem);
  pathItem.SetColoringMaterials(_coloringService.ColoringMaterial, _coloringService.AlphaCutoutMaterial);
  _levelService.ColoringStageStarted(pathItem);
}

void ColoringManager::FinishPath(BasePathItem& pathItem) {
  ResetData();
  pathItem.SetColoringMaterials(_coloringService.DefaultMaterial, _coloringService.DefaultMaterial);
  pathItem.OnFinished(_coloringService.CurrentColor());
  _basePencilController->OnSegmentFinished(pathItem);
  // The level's win has its own effects; a careless line earns no praise.
  if (!pathItem.DontShowNiceWords() && !pathItem.IsFinalPath)
    _niceWords.ShowNiceWord(pathItem.FinPos(), pathItem.IsBorder());
  // Comes last, once the path has its final material and colour and the pencil controller has been
  // told.
  _levelService.CompletePath(pathItem);
}

void ColoringManager::ResetData() {
  _holdArea.ResetFingerState();
  levelPlayingStarted = false;
}

void ColoringManager::OnLevelWon() {
  _basePencilController->MovePencilOutOfScreen(1.0f, false);
  _holdArea.ResetFingerState();
}

// The subscriptions stay, so the mode can become current again without another Init.
void ColoringManager::FinishMode() {
  ResetData();
  _basePencilController->MovePencilOutOfScreen(1.0f, true);
  _levelService.FinishLevelMode();
}

// Needs a loaded level with a current path. That path is finished in white and disabled, then the
// index decides what starts again: at index 3, a started path starts over at 3, an untouched one
// steps back to 2.
void ColoringManager::OnRestartStageClicked() {
  pb::LevelData& levelData = *_levelService.LevelData();
  BasePathItem& current = *levelData.GetCurrentPath();
  current.SetColoringMaterials(_coloringService.DefaultMaterial, _coloringService.DefaultMaterial);
  current.OnFinished(pb::Color::White());
  current.SetToDisabledState();
  _levelService.ResetDataBetweenPath();
  // Nothing drawn yet: the undo goes back to the previous path.
  if (!current.IsStarted()) _levelService.SetPathInLevelIndex(_levelService.PathInLevelIndex() - 1);
  levelData.SetCurrentPath(_levelService.PathInLevelIndex());
  // Fetched anew, since after a step back current still refers to the path left behind.
  levelData.GetCurrentPath()->SetToDisabledState();
  _levelService.StartPath(*levelData.GetCurrentPath());
}

}  // namespace pb
