/*
 * Turns level events into camera glides. A started path or a win leads to GlideTo, which drops the
 * glide in progress and starts a new one; Glide then closes part of the remaining gap each frame.
 * Switching to the large mode skips the glide and sets the default framing at once. Construct must
 * have run before OnCreate, which subscribes through the service pointer stored there.
 */
#include "content/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "app/game_state_service.h"
#include "content/base_path_item.h"
#include "content/camera_constants.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"

namespace pb {

void CameraFollow::Inject(Container& container) { container.Construct(*this, &CameraFollow::Construct); }

void CameraFollow::Construct(ClassicLevelService& classic, GameStateService& gameStateService) {
  classicLevelService = &classic;
  _subscriptions +=
      gameStateService.OnLevelModeChanged.Subscribe([this](LevelMode mode) { OnLevelModeChanged(mode); });
}

void CameraFollow::OnCreate() {
  _subscriptions += classicLevelService->OnStartPath.Subscribe([this](BasePathItem& path) {
    pb::CameraTransitionData target = path.CameraTransitionData();
    const Vec3 offset = target.Position - Vec3{};
    // A position at the origin, or within a hair of it by squared length, counts as not given and
    // yields the default one. A size or speed of 0 is replaced likewise, by 12 and 0.05.
    Vec3 position = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z < 1e-10f
                        ? Vec3{CameraConstants::position.x, CameraConstants::position.y, 0}
                        : target.Position;
    position.z = CameraConstants::position.z;
    if (target.Size == 0) target.Size = CameraConstants::orthographicSize;
    if (target.TransitionSpeed == 0) target.TransitionSpeed = 0.05f;
    GlideTo(position, target.Size, target.TransitionSpeed);
  });
  _subscriptions += classicLevelService->OnLevelWon.Subscribe([this] {
    const pb::LevelData* level = classicLevelService->LevelData();
    if (level && level->GetCurrentPath() && level->GetCurrentPath()->DontSetCameraToDefault()) return;
    GlideTo(CameraConstants::position, CameraConstants::orthographicSize, defaultTransitionSpeed);
  });
}

void CameraFollow::OnDestroy() {
  _camera.gameObject().transform().localPosition = CameraConstants::position;
  _camera.orthographicSize = CameraConstants::orthographicSize;
}

void CameraFollow::OnLevelModeChanged(LevelMode mode) {
  if (mode != LevelMode::large) return;
  StopAllRoutines();
  // A glide stopped halfway never reaches the line that clears this flag.
  _inTransition = false;
  _camera.gameObject().transform().localPosition = CameraConstants::position;
  SetSize(CameraConstants::orthographicSize);
}

void CameraFollow::SetSize(float size) {
  _camera.orthographicSize = size;
  _drawCamera.orthographicSize = size;
}

void CameraFollow::GlideTo(Vec3 position, float size, float speed) {
  StopAllRoutines();
  StartRoutine(Glide(position, size, std::clamp(speed, 0.0f, 1.0f)));
}

Routine CameraFollow::Glide(Vec3 position, float size, float speed) {
  _inTransition = true;
  Transform& camera = _camera.gameObject().transform();
  for (;;) {
    // Below speed 1 each step covers a share of what is left, so the target is approached but not
    // met exactly; once both position and size are within 0.01 they snap to it. At speed 0.1 a gap
    // of 10 goes 9, 8.1, 7.29 and takes about 66 frames to close.
    if (Distance(position, camera.localPosition) <= 0.01f &&
        std::abs(size - _camera.orthographicSize) <= 0.01f) {
      camera.localPosition = position;
      SetSize(size);
      _inTransition = false;
      co_return;
    }
    camera.localPosition = Lerp(camera.localPosition, position, speed);
    SetSize(_camera.orthographicSize + (size - _camera.orthographicSize) * speed);
    co_await NextFrame{};
  }
}

}  // namespace pb
