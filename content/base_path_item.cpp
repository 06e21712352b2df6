#include "content/base_path_item.h"

#include <algorithm>

#include "platform/game_object.h"

namespace pb {

namespace {
void SetActiveBelow(GameObject& root, bool active) {
  root.Visit([active](GameObject& object) { object.SetActive(active); });
}
}  // namespace

void BasePathItem::SetSegmentTime(float time) {
  _time = std::max(std::min(time, 0.999f), 0.0f);
  OnTimeChanged.Raise(_time);
}

void BasePathItem::Init() {
  if (_isInited) return;
  _isInited = true;
}

void BasePathItem::OnStarted() {
  SetSegmentTime(0);
  gameObject().SetActive(true);
  SetActiveBelow(gameObject(), true);
}

void BasePathItem::OnStartedWithAnim() { OnStarted(); }

void BasePathItem::OnFinished(pb::Color finColor) {
  if (_pathObject) _pathObject->SetActive(false);
  for (GameObject* detail : ToEnableOnFinish) detail->SetActive(true);
  auto opaque = [](pb::Color c) { return c.WithAlpha(1); };
  _isTrueColorCompleted = opaque(_color) == opaque(finColor);
}

void BasePathItem::SetToDisabledState() {
  SetActiveBelow(gameObject(), false);
  for (GameObject* detail : ToEnableOnFinish) detail->SetActive(false);
}

bool BasePathItem::IsStarted() const { return _time > 0; }

Vec3 BasePathItem::Move(float time) {
  SetSegmentTime(time);
  return CurrentPos();
}

float BasePathItem::SampleProgress(float animationTime) const {
  if (ProgressCurve.empty()) return std::clamp(animationTime, 0.0f, 1.0f);
  if (animationTime <= ProgressCurve.front().time) return ProgressCurve.front().value;
  for (std::size_t i = 1; i < ProgressCurve.size(); ++i) {
    const ProgressKey& a = ProgressCurve[i - 1];
    const ProgressKey& b = ProgressCurve[i];
    if (animationTime <= b.time) {
      const float span = b.time - a.time;
      return span > 0 ? a.value + (b.value - a.value) * (animationTime - a.time) / span : b.value;
    }
  }
  return ProgressCurve.back().value;
}

Vec3 BasePathItem::PointAt(float distance) const {
  const Vec2 point = _path.PointAtDistance(distance);
  return gameObject().transform().TransformPoint({point.x, point.y, 0});
}

}  // namespace pb
