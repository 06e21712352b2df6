/*
 * Computes the camera and placement values that fit a path into the play area of a portrait
 * screen. CloseUpFraming moves the camera to the path, while LargePictureFraming keeps the default
 * camera and scales and moves the picture instead. Both put the path's centre at the play area's
 * centre, which lies below the camera's. DrawingSpeed works apart from them and turns a length
 * into a speed.
 */
#include "tools/level-import/framing.h"

#include <algorithm>

namespace pb::level_import {
namespace {

// The game's default view: orthographic size 12 at (0, 0) on a portrait phone.
constexpr double kDefaultCameraSize = 12;
constexpr double kPortraitAspect = 9.0 / 16.0;
// The play area reaches from 0.8 camera sizes below the camera's centre to 0.6 above it.
constexpr double kPlayAreaHalfHeight = 0.7;
constexpr double kPlayAreaCenterOffset = -0.1;

constexpr double kCloseUpMargin = 1.25;
constexpr double kMinCloseUpSize = 2.5;
constexpr double kMaxCloseUpSize = 8;

constexpr double kLargeFill = 0.8;  // share of the play area a path fills in a large picture
constexpr double kMinLargeScale = 0.5;
constexpr double kMaxLargeScale = 3;

constexpr double kMinSeconds = 1;
constexpr double kMaxSeconds = 3;

}  // namespace

CameraTransitionData CloseUpFraming(const Box& worldBounds) {
  const double halfWidth = worldBounds.Width() / 2 * kCloseUpMargin;
  const double halfHeight = worldBounds.Height() / 2 * kCloseUpMargin;
  // The direction that needs more room wins: a 4 by 4 path has half sizes of 2.5 with the margin,
  // which need 3.57 for the height and 4.44 for the width, so the size is 4.44.
  const double size = std::clamp(std::max(halfHeight / kPlayAreaHalfHeight, halfWidth / kPortraitAspect),
                                 kMinCloseUpSize, kMaxCloseUpSize);
  const Point center = worldBounds.Center();
  CameraTransitionData framing;
  framing.Position = {static_cast<float>(center.x),
                      static_cast<float>(center.y - kPlayAreaCenterOffset * size), 0};
  framing.Size = static_cast<float>(size);
  return framing;
}

LevelTransform LargePictureFraming(const Box& localBounds) {
  const double playHalfWidth = kDefaultCameraSize * kPortraitAspect;
  const double playHalfHeight = kDefaultCameraSize * kPlayAreaHalfHeight;
  // A level or upright straight line has no height or no width; the floor avoids a division by
  // zero.
  const double halfWidth = std::max(localBounds.Width() / 2, 1e-6);
  const double halfHeight = std::max(localBounds.Height() / 2, 1e-6);
  const double scale =
      std::clamp(kLargeFill * std::min(playHalfWidth / halfWidth, playHalfHeight / halfHeight),
                 kMinLargeScale, kMaxLargeScale);
  const Point center = localBounds.Center();
  const double playCenterY = kPlayAreaCenterOffset * kDefaultCameraSize;
  LevelTransform framing;
  // The shift applies after scaling, so the centre is scaled first: scale 2.7 and centre y 1 give
  // -1.2 - 2.7 = -3.9, which brings the path's centre to -1.2.
  framing.LocalPosition = {static_cast<float>(-scale * center.x),
                           static_cast<float>(playCenterY - scale * center.y), 0};
  const auto uniform = static_cast<float>(scale);
  framing.LocalScale = {uniform, uniform, 1};
  return framing;
}

float DrawingSpeed(double lengthInPictureWidths, double pictureWidthsPerSecond) {
  // A length of 10 at 2 widths per second would take 5 seconds; it is held to 3, and the result is
  // a third of the path per second.
  const double seconds = std::clamp(lengthInPictureWidths / pictureWidthsPerSecond, kMinSeconds, kMaxSeconds);
  return static_cast<float>(1 / seconds);
}

}  // namespace pb::level_import
