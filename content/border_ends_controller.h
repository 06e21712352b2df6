#pragma once
// The markers at the start point and at the end point of a border path, each with a little hide
// animation that replays where the marker was when it goes.
#include "platform/component.h"
#include "platform/math.h"

namespace pb {

class Transform;

class BorderEndsController : public Component {
 public:
  // The hide animations' objects play their clip each time they are activated (PlayClipOnEnable).
  BorderEndsController(Transform& start, Transform& fin, Transform& startHide, Transform& finHide)
      : startPoint(start), finPoint(fin), startHideAnim(startHide), finHideAnim(finHide) {}

  void ShowStartPoint(Vec3 pos);
  void ShowFinPoint(Vec3 pos);
  // Each does nothing (and plays no animation) when its marker is already hidden.
  void HideStartPoint();
  void HideFinPoint();

  Transform& startPoint;
  Transform& finPoint;
  Transform& startHideAnim;
  Transform& finHideAnim;
};

}  // namespace pb
