#pragma once
// Placing an object by world values whatever its parent: what the decorations do when the pencil hands
// them a point and a heading on the path.
#include "platform/math.h"
#include "platform/transform.h"

namespace pb {

inline void SetWorldRotation(Transform& transform, Quaternion world) {
  const Transform* parent = transform.parent();
  transform.localRotation = parent ? Inverse(parent->Rotation()) * world : world;
}

inline void SetWorldPose(Transform& transform, Vec3 position, Quaternion rotation) {
  transform.SetPosition(position);
  SetWorldRotation(transform, rotation);
}

}  // namespace pb
