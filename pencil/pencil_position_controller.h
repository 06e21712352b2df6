#pragma once
// Moves the pencil along the current path: each drawing frame advances the animation time by the fixed
// step times the path's speed, and the path's progress follows it. It also eases the pencil object into
// a path's start pose.
#include "content/transition_data.h"
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class BasePathItem;
class ClassicLevelService;
class Container;
class LargeLevelsService;

class PencilPositionController : public Component {
 public:
  void Inject(Container& container) override;
  void Construct(ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService);

  // One step along the current path; lifting the finger keeps the progress for the next step.
  void MoveByPath();
  // Eases the pencil object's local pose to `pose` by the factor `time` per frame; a zero scale stands
  // for (1, 1, 1).
  void MoveInFirstState(const PencilTransitionData& pose, float time);
  bool InTransition() const { return _inTransition; }
  float CurrentSegmentTime = 0;

 private:
  void OnPathStarted(BasePathItem& path);
  // Stops the pose easing where it is.
  void StopEasing();
  Routine EaseIntoPose(PencilTransitionData pose, float factor);

  BasePathItem* _pathItem = nullptr;
  float animSegmentTime = 0;
  bool _inTransition = false;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
