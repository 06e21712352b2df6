#pragma once
// The main camera's default framing and the rectangle of world space in which the game is played.
#include "platform/math.h"

namespace pb {

class Camera;

struct CameraConstants {
  static constexpr float orthographicSize = 12;
  static constexpr Vec3 position{0, 0, -10};

  // The main camera's current framing; `aspect` is the screen's width over its height.
  static float aspect(const Camera& camera);
  static Vec3 WorldMaxBorders(const Camera& camera);
  static Vec3 WorldMinBorders(const Camera& camera);
  // Inside the play rectangle, borders included.
  static bool IsPointInGameScreen(const Camera& camera, Vec3 pos);
};

}  // namespace pb
