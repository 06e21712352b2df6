/*
 * Drives one particle system and an optional brush through start, move and stop. The tint follows
 * the colouring service from OnCreate on, while each start sets the scale for the current line
 * width.
 */
#include "content/spreading_controller.h"

#include "content/coloring_service.h"
#include "content/world_pose.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"

namespace pb {

SpreadingController::SpreadingController(ParticleSystem& particleSystem, float baseSize,
                                         ColoringService* coloringService)
    : baseSizeMultiplier(baseSize), _particleSystem(particleSystem), _coloringService(coloringService) {}

void SpreadingController::OnCreate() {
  if (!_coloringService) return;
  auto tint = [this](pb::Color color) {
    // Only the hue changes; the alpha the system was built with is kept.
    _particleSystem.startColor = color.WithAlpha(_particleSystem.startColor.a);
  };
  // The event reports later choices only, so the current colour is applied by hand first.
  tint(_coloringService->CurrentColor());
  _colorChosen = _coloringService->OnNewColorChosen.Subscribe(tint);
}

void SpreadingController::SetBrush(GameObject& brush, float brushWorldSize) {
  _brush = &brush;
  _brushWorldSize = brushWorldSize;
  _brush->SetActive(false);
}

void SpreadingController::StartNewSpreading(float lineWidth, float additionalSpreadingPower) {
  const float size = 3 * lineWidth;
  gameObject().transform().localScale = {size, size, size};
  if (_brush != nullptr && size > 0) {
    // Divides out the parent's scale: a line width of 0.5 gives size 1.5, so a 0.6 brush gets
    // local scale 0.4. The size check above prevents a division by zero.
    const float local = _brushWorldSize / size;
    _brush->transform().localScale = {local, local, 1};
    _brush->SetActive(true);
  }
  _particleSystem.sizeMultiplier = baseSizeMultiplier + baseSizeMultiplier * additionalSpreadingPower;
  _particleSystem.Clear();
  _particleSystem.Play();
}

void SpreadingController::StopSpreading() {
  if (_brush != nullptr) _brush->SetActive(false);
  _particleSystem.Stop();
  // Stopping alone may leave live particles on screen, so they are removed too.
  _particleSystem.Clear();
}

void SpreadingController::SetTransform(Vec3 pos, Quaternion rotation) {
  SetWorldPose(gameObject().transform(), pos, rotation);
}

}  // namespace pb
