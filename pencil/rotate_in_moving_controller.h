#pragma once
// Tilts the pencil in the direction it moves; with no drawing motion the tilt relaxes back. Two clips
// pose the tilt, each sampled at a time from 0 to 1 on its own object; 0.5 is the upright pencil.
#include "platform/animation/animation_clip.h"
#include "platform/animation/property_bindings.h"
#include "platform/component.h"
#include "platform/math.h"

namespace pb {

class GameObject;

class RotateInMovingController : public Component {
 public:
  // Each clip animates the transform of the object given with it; every property it sets must be one of
  // the transform's.
  RotateInMovingController(AnimationClip horizontalRotateClip, GameObject& horizontalRotateObject,
                           AnimationClip verticalRotateClip, GameObject& verticalRotateObject);

  // The pencil's move since the previous drawing frame, in x and y.
  void RotateWhileHolding(Vec2 diff);
  // No drawing motion: let the tilt relax.
  void ResetData() { resetState = true; }

  // While relaxing, every frame follows a zero move.
  void Update() override;

 private:
  void Rotate(Vec2 diff);

  AnimationClip horizontalRotateClip;
  PropertyBindings _horizontalRotateObject;
  AnimationClip verticalRotateClip;
  PropertyBindings _verticalRotateObject;
  float horizontalTime = 0.5f;
  float verticalTime = 0.5f;
  Vec2 dir;  // the smoothed direction of motion
  bool resetState = false;
};

}  // namespace pb
