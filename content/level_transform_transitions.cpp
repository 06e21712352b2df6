/*
 * Changes the framing of a picture, either by completing at once or by a coroutine that brings the
 * root's scale and position a fraction closer each frame. Both report the end through the
 * callback, if one was given. The gliding version keeps a reference to the root, which must
 * outlive the glide.
 */
#include "content/level_transform_transitions.h"

#include <algorithm>

#include "platform/transform.h"

namespace pb {

void ClassicLevelTransformTransitions::StartTransition(Transform&, const LevelTransform&,
                                                       std::function<void()> callback, bool, bool) {
  if (callback) callback();
}

void LargeLevelTransformTransitions::StartTransition(Transform& rootTransform,
                                                     const LevelTransform& levelTransform,
                                                     std::function<void()> callback, bool isFirstSegment,
                                                     bool toDefault) {
  // A replaced glide never calls back.
  StopAllRoutines();
  StartRoutine(Glide(rootTransform, levelTransform, std::move(callback), isFirstSegment, toDefault));
}

// The target is taken by value because the coroutine outlives the call that supplied it.
Routine LargeLevelTransformTransitions::Glide(Transform& root, LevelTransform target,
                                              std::function<void()> callback, bool isFirstSegment,
                                              bool toDefault) {
  _inTransition = true;
  const float threshold = toDefault ? 0.02f : 0.2f;
  if (isFirstSegment) co_await WaitSeconds{0.5};
  // The floor keeps a zero speed from stalling the loop forever; 1 or more arrives in one step. At
  // 0.5 a distance of 1 shrinks to 0.5, 0.25, then 0.125, which ends a glide with threshold 0.2.
  const float blend = std::min(std::clamp(target.Speed, 0.001f, 10.0f), 1.0f);
  // An axis scale below 0.1, such as an unset 0, counts as 1 so the picture cannot collapse.
  const Vec3 scale{target.LocalScale.x < 0.1f ? 1 : target.LocalScale.x,
                   target.LocalScale.y < 0.1f ? 1 : target.LocalScale.y, 1};
  for (;;) {
    if (Distance(root.localScale, scale) <= threshold &&
        Distance(root.localPosition, target.LocalPosition) <= threshold) {
      // Cleared first, so that code run by the callback already sees InTransition() as false.
      _inTransition = false;
      if (callback) callback();
      co_return;
    }
    root.localScale = Lerp(root.localScale, scale, blend);
    root.localPosition = Lerp(root.localPosition, target.LocalPosition, blend);
    co_await NextFrame{};
  }
}

}  // namespace pb
