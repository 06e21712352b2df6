#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include "platform/math.h"

namespace pb {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}

  Vec3 localPosition;
  Quaternion localRotation;
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return _owner; }
  Transform* parent() const;

  // World-space values, composed through the parents.
  Vec3 Position() const;
  Vec3 LossyScale() const;
  Quaternion Rotation() const;
  Vec3 TransformPoint(Vec3 local) const;
  void SetPosition(Vec3 world);

 private:
  GameObject& _owner;
};

}  // namespace pb
