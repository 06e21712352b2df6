#pragma once
// Moves the main camera in the classic mode: to each path's framing when it starts and back to the
// default framing at a win. The drawing camera always takes the main camera's size.
#include "levels/level_mode.h"
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class Camera;
class ClassicLevelService;
class Container;
class GameStateService;
struct CameraTransitionData;

class CameraFollow : public Component {
 public:
  CameraFollow(Camera& camera, Camera& drawCamera) : _camera(camera), _drawCamera(drawCamera) {}

  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService, GameStateService& gameStateService);
  void OnCreate() override;
  void OnDestroy() override;

  bool InTransition() const { return _inTransition; }
  static constexpr float defaultTransitionSpeed = 0.1f;

 private:
  void GlideTo(Vec3 position, float size, float speed);
  Routine Glide(Vec3 position, float size, float speed);
  void OnLevelModeChanged(LevelMode mode);
  void SetSize(float size);

  Camera& _camera;
  Camera& _drawCamera;
  ClassicLevelService* classicLevelService = nullptr;
  bool _inTransition = false;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
