#include "app/drag_steering.h"

#include <limits>

#include "content/base_path_item.h"
#include "content/free_coloring_data.h"
#include "pencil/base_pencil_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/scene.h"

namespace pb {
namespace {

// A finger covers at most this much of the screen's width per frame, and closes this share of the gap
// between the pencil and where it should go.
constexpr float kMaxStepShare = 0.03f;
constexpr float kGain = 0.3f;

}  // namespace

std::optional<Vec2> NextDragPoint(Engine& engine, const BasePathItem& area, Vec2 finger) {
  const Camera* camera = Camera::Main(engine);
  const auto* pencil = engine.activeScene().FindComponent<BasePencilController>();
  const FreeColoringData* cells = area.FreeColoringData();
  if (camera == nullptr || pencil == nullptr || cells == nullptr || !cells->AreasCreated())
    return std::nullopt;
  const Vec3 at = pencil->gameObject().transform().Position();
  const AreaItem* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const AreaItem& cell : cells->Areas()) {
    if (cell.Completed) continue;
    const Vec3 gap = cell.Bounds.Center() - at;
    const float distance = gap.x * gap.x + gap.y * gap.y;
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = &cell;
    }
  }
  if (nearest == nullptr) return std::nullopt;
  // Screen pixels count from the lower left, the window's from the top left.
  const Vec3 from = camera->WorldToScreenPoint(at);
  const Vec3 to = camera->WorldToScreenPoint(nearest->Bounds.Center());
  Vec2 step{(to.x - from.x) * kGain, (from.y - to.y) * kGain};
  const float maxStep = kMaxStepShare * static_cast<float>(camera->TargetSize().width);
  const float length = Length(Vec3{step.x, step.y, 0});
  if (length > maxStep) step = step * (maxStep / length);
  return Vec2{finger.x + step.x, finger.y + step.y};
}

}  // namespace pb
