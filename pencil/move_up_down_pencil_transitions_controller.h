#pragma once
// Lowers the pencil onto the paper while a finger is held and lifts it when the finger is released. A
// started lowering or lifting always completes before the other can begin.
#include "platform/component.h"
#include "platform/math.h"

namespace pb {

class Transform;

class MoveUpDownPencilTransitionsController : public Component {
 public:
  static constexpr Vec3 kLoweredScale{1, 1, 1};
  static constexpr Vec3 kLiftedScale{1.1f, 1.1f, 1.1f};  // a lifted pencil is nearer the eye

  // `moveUpDown` is raised and lowered; `pencilPosition`'s right axis gives the lift direction;
  // `whenHold` is the lowered local position.
  MoveUpDownPencilTransitionsController(Transform& moveUpDown, Transform& pencilPosition, Vec3 whenHold);

  // The lowering and lifting runs for as long as the component is live.
  void OnEnable() override;

  // Blocks drawing in the same frame when the pencil was up.
  void OnHolding();
  // Lifts, unless the pencil is pinned down.
  void OnFingerUp();
  bool InTransition() const { return _inTransition; }

  bool IsHolding = false;
  bool DontMoveUpPencil = false;

 private:
  enum class Step { start, lowering, lifting, resting };

  Routine LowerAndLift();
  // One frame's move of either kind; answers the step to continue with.
  Step Lower();
  Step Lift();

  Vec3 whenHold;
  Vec3 whenNotHold;
  Transform& _moveUpDownTransform;
  Transform& _pencilPosition;
  Step _step = Step::start;
  bool _inTransition = false;
};

}  // namespace pb
