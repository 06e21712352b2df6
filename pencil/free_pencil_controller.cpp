#include "pencil/free_pencil_controller.h"

#include <algorithm>
#include <cmath>

#include "content/base_path_item.h"
#include "content/free_coloring_data.h"
#include "content/spreading_controller.h"
#include "levels/i_level_service.h"
#include "pencil/main_pencil_transitions_controller.h"
#include "pencil/move_up_down_pencil_transitions_controller.h"
#include "pencil/pencil_position_controller.h"
#include "pencil/rotate_in_moving_controller.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "services/audio_service.h"
#include "services/vibration_service.h"

namespace pb {

namespace {

// The pencil covers this share of the way to the finger's target each frame.
constexpr float kFollowFactor = 0.2f;
// The pose of the dragged pencil: upright and larger.
constexpr PencilTransitionData kDraggedPose{Vec3{}, Quaternion{}, Vec3{1.8f, 1.8f, 1.8f}};

float SquaredLength(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

void FreePencilController::Init(GameplayComponents& gameplayComponents) {
  WrongLinePencilController::Init(gameplayComponents);
  dragSensitive = _remoteConfigsService->DragSensitive();
}

void FreePencilController::SetSpreading(GameplayComponents& gameplayComponents, bool /*isFree*/) {
  WrongLinePencilController::SetSpreading(gameplayComponents, true);
}

void FreePencilController::MoveInFirstPoint(BasePathItem& pathItem) {
  if (pathItem.IsBorder()) {
    WrongLinePencilController::MoveInFirstPoint(pathItem);
    return;
  }
  // The pencil stays lowered for the whole area.
  _moveUpDownPencilTransitions.DontMoveUpPencil = true;
  _moveUpDownPencilTransitions.OnHolding();
  _audioService->ChangeDrawingVolume(0);
  _rotateController.ResetData();
  const float speed = pathItem.PencilTransitionSpeed();
  _mainPencilTransitions.MoveInFirstPoint(pathItem.StartPos(), speed);
  _pencilPositionController.MoveInFirstState(kDraggedPose, speed);
}

void FreePencilController::OnColoringStarted(BasePathItem& pathItem) {
  if (pathItem.IsBorder()) {
    WrongLinePencilController::OnColoringStarted(pathItem);
    return;
  }
  if (isColoringStarted) return;
  _audioService->ChangeDrawingClip(false);
  _audioService->ChangeDrawingVolume(0);
  Spreading().StopSpreading();
  Spreading().SetTransform(PencilPosition(), Quaternion{});
  Spreading().StartNewSpreading(0.5f, 0);
  isColoringStarted = true;
}

void FreePencilController::OnHolding(BasePathItem& pathItem) {
  if (pathItem.IsBorder()) {
    WrongLinePencilController::OnHolding(pathItem);
    return;
  }
  if (InTransition()) {
    PauseDrawingFeedback();
    return;
  }
  OnColoringStarted(pathItem);
  const Vec3 finger = FingerPosition();
  const Vec3 pencil = PencilPosition();
  Vec3 move;
  if (_previousDragPosition == Vec3{}) {
    // The first frame of a press: the pencil keeps its offset to the finger and does not move.
    _startOffset = {pencil.x - finger.x, pencil.y - finger.y, pencil.z};
  } else {
    move = {finger.x - _previousDragPosition.x + _startOffset.x,
            finger.y - _previousDragPosition.y + _startOffset.y, 0};
    _rotateController.RotateWhileHolding({move.x, move.y});
    _audioService->ChangeDrawingVolume(SquaredLength(move));
  }
  Vec3 next = pencil + move * kFollowFactor;
  if (const FreeColoringData* area = pathItem.FreeColoringData();
      area && !area->PointInBorder({next.x, next.y}))
    next = area->GetClosestPoint(next);
  SetPencilPosition(next);
  _vibrationService->PlayColoringVibro(pathItem.IsBorder(), SquaredLength(move));
  _audioService->DrawingSound();
  Spreading().SetTransform(next, Quaternion{});
  CheckAreas(pathItem, next);
}

void FreePencilController::CheckAreas(BasePathItem& pathItem, Vec3 pos) {
  const Vec3 previous = _previousDragPosition == Vec3{} ? pos : _previousDragPosition;
  _previousDragPosition = pos;
  const float distance = std::hypot(pos.x - previous.x, pos.y - previous.y);
  // Samples at t = 0, 1/d, 2/d, ... up to 1; each step goes the share t of what is left to `previous`.
  const int steps = static_cast<int>(std::floor(distance));
  Vec3 point = pos;
  for (int step = 0; step <= steps; ++step) {
    const float t = distance > 0 ? static_cast<float>(step) / distance : 0.0f;
    point = Lerp(point, previous, std::min(t, 1.0f));
    pathItem.CheckTrueAreas(point);
  }
}

bool FreePencilController::IsPathFinished(BasePathItem& pathItem) {
  if (pathItem.IsBorder()) return WrongLinePencilController::IsPathFinished(pathItem);
  const FreeColoringData* area = pathItem.FreeColoringData();
  if (area && area->IsAreasCompleted() && !waitForNextStep) {
    LevelService().MostOfAreasCompleted();
    waitForNextStep = true;
  }
  return nextStepCalled;
}

Vec3 FreePencilController::FingerPosition() const {
  // Without a camera there is no telling where the finger is: the pencil stays.
  if (!_camera) return PencilPosition();
  const Vec2 window = engine().pointer().Position();
  // The pointer counts pixels from the top left, the camera from the lower left.
  const float height = static_cast<float>(_camera->TargetSize().height);
  const Vec3 world = _camera->ScreenToWorldPoint({window.x, height - window.y, 0});
  return {world.x * dragSensitive, world.y * dragSensitive, world.z};
}

}  // namespace pb
