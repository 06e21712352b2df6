/*
 * Plays all the confetti systems when either level service reports a win. OnCreate subscribes and
 * Start looks up the main camera; from then on Update keeps this object on the view, carrying the
 * confetti placed under it.
 */
#include "content/win_effect_controller.h"

#include <utility>

#include "content/camera_constants.h"
#include "levels/i_level_service.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"

namespace pb {

WinEffectController::WinEffectController(std::vector<ParticleSystem*> winConfetti, ILevelService& classic,
                                         ILevelService& large)
    : _winConfetti(std::move(winConfetti)), classicLevelService(classic), largeLevelsService(large) {}

void WinEffectController::OnCreate() {
  _subscriptions += classicLevelService.OnLevelWon.Subscribe([this] { OnLevelWon(); });
  _subscriptions += largeLevelsService.OnLevelWon.Subscribe([this] { OnLevelWon(); });
}

void WinEffectController::Start() { _camera = Camera::Main(engine()); }

void WinEffectController::Update() {
  if (!_camera) return;
  Transform& own = gameObject().transform();
  const Vec3 view = _camera->gameObject().transform().Position();
  // Follows the camera in x and y only; z stays 0, whatever the camera's depth.
  own.SetPosition({view.x, view.y, 0});
  // The scale is 1 at the default framing and 2 when the camera shows twice the height, so the
  // burst fills the same share of the view.
  const float zoom = _camera->orthographicSize / CameraConstants::orthographicSize;
  own.localScale = {zoom, zoom, zoom};
}

void WinEffectController::OnLevelWon() {
  for (ParticleSystem* confetti : _winConfetti) confetti->Play();
}

}  // namespace pb
