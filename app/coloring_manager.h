#pragma once
// Drives the play of one level mode: the per-frame game loop, the path starts, finishing paths and
// undoing a stage. The classic manager is this class itself; the large manager overrides what differs.
#include "platform/events.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace pb {

class BasePathItem;
class BasePencilController;
class ColoringService;
class GameStateService;
class HoldAreaUIController;
class ILevelService;
class NiceWordsController;
class RenderController;

class ColoringManager {
 public:
  ColoringManager(ILevelService& levelService, GameStateService& gameStateService,
                  ColoringService& coloringService, NiceWordsController& niceWords,
                  HoldAreaUIController& holdArea, RenderController* renderController);
  ColoringManager(const ColoringManager&) = delete;
  ColoringManager& operator=(const ColoringManager&) = delete;
  virtual ~ColoringManager() = default;

  void Init(BasePencilController& currentPencilController);

  virtual void Subscribe();
  virtual void ResetData();
  virtual void FinishMode();
  // A new run of the loop each time it is asked for.
  virtual Routine GameLoop();
  virtual void OnHolding(BasePathItem& pathItem);
  virtual void OnFingerUp();
  virtual void StartBorderPath(BasePathItem& pathItem);
  virtual void StartColoringPath(BasePathItem& pathItem);
  virtual void OnNewColorChosen(pb::Color color);
  virtual void OnColoringStageStarted(BasePathItem& pathItem);
  virtual void OnLevelWon();
  virtual void OnRestartStageClicked();

  void StartNewPath(BasePathItem& pathItem);
  void FinishPath(BasePathItem& pathItem);

  ILevelService& LevelService() const { return _levelService; }

 protected:
  NiceWordsController& _niceWords;
  HoldAreaUIController& _holdArea;
  RenderController* _renderController;  // none when the game runs without graphics
  ILevelService& _levelService;
  GameStateService& _gameStateService;
  ColoringService& _coloringService;
  BasePencilController* _basePencilController = nullptr;
  bool levelPlayingStarted = false;

 private:
  SubscriptionBag _subscriptions;
};

using ClassicColoringManager = ColoringManager;

}  // namespace pb
