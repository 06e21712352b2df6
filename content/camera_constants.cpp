/*
 * Derives the play rectangle from the camera's position, half-height and aspect, leaving a strip
 * free at the top and a narrower one at the bottom.
 */
#include "content/camera_constants.h"

#include "platform/game_object.h"
#include "platform/render/camera.h"

namespace pb {

float CameraConstants::aspect(const Camera& camera) { return camera.aspect(); }

Vec3 CameraConstants::WorldMaxBorders(const Camera& camera) {
  const Vec3 at = camera.gameObject().transform().Position();
  const float size = camera.orthographicSize;
  // With size 12 at y 0 the top lies at 12 - 4.8 = 7.2.
  return {at.x + aspect(camera) * size, at.y + (size + size * -0.4f), 0};
}

Vec3 CameraConstants::WorldMinBorders(const Camera& camera) {
  const Vec3 at = camera.gameObject().transform().Position();
  const float size = camera.orthographicSize;
  // With size 12 at y 0 the bottom lies at 2.4 - 12 = -9.6.
  return {at.x - aspect(camera) * size, at.y + (size * 0.2f - size), 0};
}

bool CameraConstants::IsPointInGameScreen(const Camera& camera, Vec3 pos) {
  const Vec3 min = WorldMinBorders(camera), max = WorldMaxBorders(camera);
  return min.x <= pos.x && pos.x <= max.x && min.y <= pos.y && pos.y <= max.y;
}

}  // namespace pb
