/*
 * Places, colours and toggles the two caps of a drawn line. Colour flows in from the colouring
 * service, once on creation and again at each new choice, while position and visibility are set by
 * the caller through separate calls. The four transforms are held by reference and must outlive
 * the controller.
 */
#include "content/line_ends_controller.h"

#include "content/coloring_service.h"
#include "content/world_pose.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace pb {

namespace {

// How much darker the moving cap's dot is than the line.
constexpr float kChildShade = 0.6f;

// The pose is in world space but the scale is local, so a scaled parent also changes the cap's
// final size. A line width of 0.1 gives a local scale of 0.3.
void Place(Transform& cap, Vec3 pos, Quaternion rotation, float lineWidth) {
  SetWorldPose(cap, pos, rotation);
  const float size = 3 * lineWidth;
  cap.localScale = {size, size, size};
}

// A part without a sprite renderer is skipped.
void SetColor(Transform& part, pb::Color color) {
  if (auto* sprite = part.gameObject().GetComponent<SpriteRenderer>()) sprite->color = color;
}

}  // namespace

LineEndsController::LineEndsController(Transform& startEnd, Transform& startEndChild, Transform& movingEnd,
                                       Transform& movingEndChild, ColoringService* coloringService)
    : StartEnd(startEnd),
      StartEndChild(startEndChild),
      MovingEnd(movingEnd),
      MovingEndChild(movingEndChild),
      _coloringService(coloringService) {}

// The current colour is applied before subscribing because the event only reports later choices.
// The handler captures this, so the subscription must not outlive the controller.
void LineEndsController::OnCreate() {
  if (!_coloringService) return;
  Tint(_coloringService->CurrentColor());
  _colorChosen = _coloringService->OnNewColorChosen.Subscribe([this](pb::Color color) { Tint(color); });
}

void LineEndsController::Tint(pb::Color color) {
  // Only the colour channels are scaled; alpha stays, so the dot is as opaque as its cap. A red of
  // 0.5 becomes 0.3.
  const pb::Color dark{color.r * kChildShade, color.g * kChildShade, color.b * kChildShade, color.a};
  SetColor(StartEnd, color);
  SetColor(StartEndChild, color);
  SetColor(MovingEnd, color);
  SetColor(MovingEndChild, dark);
}

void LineEndsController::SetStartEnd(Vec3 pos, Quaternion rotation, float lineWidth) {
  Place(StartEnd, pos, rotation, lineWidth);
}

void LineEndsController::SetMovingEnd(Vec3 pos, Quaternion rotation, float lineWidth) {
  Place(MovingEnd, pos, rotation, lineWidth);
}

// Showing a cap does not place it: it appears at its last pose, so set the pose first when the
// line has moved.
void LineEndsController::ShowStartEnd() { StartEnd.gameObject().SetActive(true); }
void LineEndsController::HideStartEnd() { StartEnd.gameObject().SetActive(false); }
void LineEndsController::ShowMovingEnd() { MovingEnd.gameObject().SetActive(true); }
void LineEndsController::HideMovingEnd() { MovingEnd.gameObject().SetActive(false); }
void LineEndsController::ShowMovingEndChild() { MovingEndChild.gameObject().SetActive(true); }
void LineEndsController::HideMovingEndChild() { MovingEndChild.gameObject().SetActive(false); }

}  // namespace pb
