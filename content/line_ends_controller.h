#pragma once
// The round caps at the start and at the moving end of the line being drawn. The moving cap's child
// (a small dot) shows while the pencil pauses and hides while it draws.
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class ColoringService;
class Transform;

class LineEndsController : public Component {
 public:
  // The caps and their children carry sprite renderers that take the drawing colour, the moving cap's
  // dot a darker shade of it. Without a colouring service the caps keep the colour they were built with.
  LineEndsController(Transform& startEnd, Transform& startEndChild, Transform& movingEnd,
                     Transform& movingEndChild, ColoringService* coloringService);

  void OnCreate() override;

  // Each cap gets the position and rotation and a uniform scale of 3 x the line width.
  void SetStartEnd(Vec3 pos, Quaternion rotation, float lineWidth);
  void SetMovingEnd(Vec3 pos, Quaternion rotation, float lineWidth);
  void ShowStartEnd();
  void HideStartEnd();
  void ShowMovingEnd();
  void HideMovingEnd();
  void ShowMovingEndChild();
  void HideMovingEndChild();

  Transform& StartEnd;
  Transform& StartEndChild;
  Transform& MovingEnd;
  Transform& MovingEndChild;

 private:
  void Tint(pb::Color color);

  ColoringService* _coloringService;
  Subscription _colorChosen;
};

}  // namespace pb
