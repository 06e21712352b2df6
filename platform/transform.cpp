/*
 * Derives world values by climbing the parent chain on every call. Nothing is cached, so a changed
 * local value shows at the next query, at a cost that grows with depth.
 */
#include "platform/transform.h"

#include "platform/game_object.h"

namespace pb {

Transform* Transform::parent() const { return _owner.parent() ? &_owner.parent()->transform() : nullptr; }

Vec3 Transform::Position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition) : localPosition;
}

Vec3 Transform::LossyScale() const {
  const Transform* up = parent();
  return up ? Scale(up->LossyScale(), localScale) : localScale;
}

Quaternion Transform::Rotation() const {
  const Transform* up = parent();
  return up ? up->Rotation() * localRotation : localRotation;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Position() + Rotate(Rotation(), Scale(LossyScale(), local));
}

// Undoes TransformPoint in reverse: subtract, unrotate, divide. Under an unrotated parent at x =
// 10 with scale 2, world x = 16 becomes local 3.
void Transform::SetPosition(Vec3 world) {
  const Transform* up = parent();
  if (!up) {
    localPosition = world;
    return;
  }
  const Vec3 scale = up->LossyScale();
  const Vec3 unrotated = Rotate(Inverse(up->Rotation()), world - up->Position());
  // An axis scaled to zero cannot be inverted; it gets 0 instead of infinity.
  auto divide = [](float value, float by) { return by != 0 ? value / by : 0.0f; };
  localPosition = {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

}  // namespace pb
