#include "pencil/pencil_position_controller.h"

#include <algorithm>
#include <cmath>

#include "content/base_path_item.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace pb {

namespace {
constexpr float kArrivalDistance = 0.01f;
constexpr float kArrivalAlignment = 1 - 0.0001f;  // |dot| of the two rotations

float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The normalised linear blend from `from` to `to`, along the shorter arc.
Quaternion Nlerp(Quaternion from, Quaternion to, float t) {
  const float sign = Dot(from, to) < 0 ? -1.0f : 1.0f;
  const Quaternion blend{from.x + (to.x * sign - from.x) * t, from.y + (to.y * sign - from.y) * t,
                         from.z + (to.z * sign - from.z) * t, from.w + (to.w * sign - from.w) * t};
  const float length = std::sqrt(Dot(blend, blend));
  return {blend.x / length, blend.y / length, blend.z / length, blend.w / length};
}
}  // namespace

void PencilPositionController::Inject(Container& container) {
  container.Construct(*this, &PencilPositionController::Construct);
}

void PencilPositionController::Construct(ClassicLevelService& classicLevelService,
                                         LargeLevelsService& largeLevelsService) {
  // Both modes' path starts reach the pencil, so it follows the path of whichever mode is played.
  for (ILevelService* service : {static_cast<ILevelService*>(&classicLevelService),
                                 static_cast<ILevelService*>(&largeLevelsService)}) {
    _subscriptions += service->OnStartPath.Subscribe([this](BasePathItem& path) { OnPathStarted(path); });
    _subscriptions += service->OnResetDataBetweenPath.Subscribe([this] { StopEasing(); });
    _subscriptions += service->OnResetDataBetweenLevels.Subscribe([this] {
      StopEasing();
      _pathItem = nullptr;  // the level's paths are about to go
    });
  }
}

void PencilPositionController::OnPathStarted(BasePathItem& path) {
  _pathItem = &path;
  animSegmentTime = 0;
}

void PencilPositionController::MoveByPath() {
  if (!_pathItem) return;
  // The fixed step, not the frame's time: the pencil's speed is per rendered frame.
  animSegmentTime += engine().time().fixedDeltaTime * _pathItem->Speed();
  CurrentSegmentTime = _pathItem->SampleProgress(animSegmentTime);
  _pathItem->Move(CurrentSegmentTime);
}

void PencilPositionController::MoveInFirstState(const PencilTransitionData& pose, float time) {
  StopAllRoutines();
  StartRoutine(EaseIntoPose(pose, std::clamp(time, 0.0f, 1.0f)));
}

void PencilPositionController::StopEasing() {
  StopAllRoutines();
  _inTransition = false;
}

Routine PencilPositionController::EaseIntoPose(PencilTransitionData pose, float factor) {
  _inTransition = true;
  if (pose.Scale == Vec3{}) pose.Scale = {1, 1, 1};
  Transform& pencil = gameObject().transform();
  while (Distance(pencil.localPosition, pose.Position) > kArrivalDistance ||
         std::abs(Dot(pencil.localRotation, pose.Rotation)) < kArrivalAlignment) {
    pencil.localPosition = Lerp(pencil.localPosition, pose.Position, factor);
    pencil.localRotation = Nlerp(pencil.localRotation, pose.Rotation, factor);
    // The scale follows along but does not hold up the arrival.
    pencil.localScale = Lerp(pencil.localScale, pose.Scale, factor);
    co_await NextFrame{};
  }
  pencil.localPosition = pose.Position;
  pencil.localRotation = pose.Rotation;
  pencil.localScale = pose.Scale;
  _inTransition = false;
}

}  // namespace pb
