#pragma once
// Moves the pencil along the current path: each drawing frame advances the animation time by the fixed
// step times the path's speed, and the path's progress follows it.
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

  void MoveByPath();
  float CurrentSegmentTime = 0;

 private:
  void OnPathStarted(BasePathItem& path);

  BasePathItem* _pathItem = nullptr;
  float animSegmentTime = 0;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
