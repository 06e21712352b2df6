#include "pencil/base_pencil_controller.h"

#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "levels/i_level_service.h"
#include "pencil/main_pencil_transitions_controller.h"
#include "pencil/pencil_position_controller.h"
#include "platform/container.h"
#include "platform/game_object.h"

namespace pb {

void BasePencilController::Inject(Container& container) {
  container.Construct(*this, &BasePencilController::Construct);
}

void BasePencilController::Construct(ColoringService& coloringService, GameStateService& gameStateService,
                                     RemoteConfigsService& remoteConfigsService) {
  _coloringService = &coloringService;
  _gameStateService = &gameStateService;
  _remoteConfigsService = &remoteConfigsService;
}

void BasePencilController::Init(GameplayComponents& /*gameplayComponents*/) {}

void BasePencilController::SubscribeOnLevelEvents(ILevelService& levelService) {
  _subscriptions += levelService.OnResetDataBetweenLevels.Subscribe([this] { ResetData(); });
  _subscriptions += levelService.OnResetDataBetweenPath.Subscribe([this] { ResetData(); });
  _subscriptions +=
      levelService.OnLevelDataUpdated.Subscribe([this](LevelData& data) { OnLevelDataUpdated(data); });
  _subscriptions += levelService.OnNextStepClicked.Subscribe([this] { nextStepCalled = true; });
}

void BasePencilController::OnLevelDataUpdated(LevelData& levelData) {
  for (BasePathItem* item : levelData.BasePathItems) item->Init();
}

void BasePencilController::OnHolding(BasePathItem& pathItem) {
  // Nothing is drawn while the pencil is still flying in.
  if (InTransition()) return;
  OnColoringStarted(pathItem);
  _pencilPositionController.MoveByPath();
  gameObject().transform().SetPosition(pathItem.CurrentPos());
}

void BasePencilController::MoveInFirstPoint(BasePathItem& pathItem) {
  _mainPencilTransitions.MoveInFirstPoint(pathItem.StartPos(), pathItem.PencilTransitionSpeed());
}

void BasePencilController::OnFingerUp() {}

void BasePencilController::OnSegmentFinished(BasePathItem& /*pathItem*/) { isColoringStarted = false; }

void BasePencilController::OnColoringStarted(BasePathItem& /*pathItem*/) { isColoringStarted = true; }

bool BasePencilController::IsPathFinished(const BasePathItem& pathItem) const {
  return pathItem.SegmentTime() > 0.99f;
}

void BasePencilController::ResetData() {
  isColoringStarted = false;
  nextStepCalled = false;
  waitForNextStep = false;
}

void BasePencilController::MovePencilOutOfScreen(float speed, bool moveImmediately) {
  _mainPencilTransitions.MoveOutOfScreen(speed, moveImmediately);
}

bool BasePencilController::InTransition() const { return _mainPencilTransitions.InTransition(); }

}  // namespace pb
