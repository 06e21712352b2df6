#pragma once
// Turns a held or a lifted finger into pencil motion and decides when the current path is finished.
// This is also the controller of the classic game mode: the pencil travels along the current path by
// itself, at the path's speed, for as long as a finger is held anywhere.
#include "app/remote_configs_service.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class BasePathItem;
class ColoringService;
class Container;
class GameStateService;
class GameplayComponents;
class ILevelService;
class LevelData;
class MainPencilTransitionsController;
class PencilPositionController;

class BasePencilController : public Component {
 public:
  BasePencilController(PencilPositionController& pencilPositionController,
                       MainPencilTransitionsController& mainPencilTransitions)
      : _pencilPositionController(pencilPositionController), _mainPencilTransitions(mainPencilTransitions) {}

  void Inject(Container& container) override;
  void Construct(ColoringService& coloringService, GameStateService& gameStateService,
                 RemoteConfigsService& remoteConfigsService);

  virtual pb::GameMode _gameMode() const { return pb::GameMode::classic; }
  virtual void Init(GameplayComponents& gameplayComponents);
  virtual void SubscribeOnLevelEvents(ILevelService& levelService);
  virtual void SetCurrentLevelService(ILevelService& levelService) { _levelService = &levelService; }
  virtual void OnHolding(BasePathItem& pathItem);
  virtual void MoveInFirstPoint(BasePathItem& pathItem);
  virtual void OnFingerUp();
  virtual void OnSegmentFinished(BasePathItem& pathItem);
  virtual void OnColoringStarted(BasePathItem& pathItem);
  virtual bool IsPathFinished(const BasePathItem& pathItem) const;

  void OnLevelDataUpdated(LevelData& levelData);
  void ResetData();
  void MovePencilOutOfScreen(float speed, bool moveImmediately);
  bool InTransition() const;

 protected:
  PencilPositionController& _pencilPositionController;
  MainPencilTransitionsController& _mainPencilTransitions;
  ColoringService* _coloringService = nullptr;
  ILevelService* _levelService = nullptr;
  GameStateService* _gameStateService = nullptr;
  RemoteConfigsService* _remoteConfigsService = nullptr;
  bool isColoringStarted = false;
  bool nextStepCalled = false;
  bool waitForNextStep = false;

 private:
  SubscriptionBag _subscriptions;
};

}  // namespace pb
