#pragma once
// Flies the whole pencil rig to a path's start point or out of the screen, by a per-frame glide. A new
// move cancels the running one.
#include "platform/component.h"
#include "platform/math.h"

namespace pb {

class MainPencilTransitionsController : public Component {
 public:
  // The screen's width over its height, for the point just beyond the right edge.
  explicit MainPencilTransitionsController(float screenAspect) : _screenAspect(screenAspect) {}

  void OnCreate() override;
  // `point` is the path's start in world coordinates, taken as the rig's local position.
  void MoveInFirstPoint(Vec3 point, float time) { MoveTo(point, time, false); }
  // An immediate move leaves InTransition as it was.
  void MoveOutOfScreen(float speed, bool moveImmediately) {
    MoveTo(posOutOfScreen, speed * 0.05f, moveImmediately);
  }
  void StartTransitions(Vec3 pos, float speed) { MoveTo(pos, speed, false); }
  bool InTransition() const { return _inTransition; }

 private:
  void MoveTo(Vec3 target, float factor, bool immediately);
  Routine Glide(Vec3 target, float factor);

  float _screenAspect;
  Vec3 posOutOfScreen;
  bool _inTransition = false;
};

}  // namespace pb
