/*
 * Runs one endless routine that moves the pencil part a step per frame towards its lowered or
 * lifted position. OnHolding and OnFingerUp only set flags; the routine reads them when no move is
 * under way, and _step carries an unfinished move over to the next frame.
 */
#include "pencil/move_up_down_pencil_transitions_controller.h"

#include "platform/transform.h"

namespace pb {

namespace {
constexpr float kLoweringFactor = 0.4f;
constexpr float kLiftingFactor = 0.2f;
constexpr float kScaleFactor = 0.4f;
constexpr float kSnapDistance = 0.1f;
}  // namespace

MoveUpDownPencilTransitionsController::MoveUpDownPencilTransitionsController(Transform& moveUpDown,
                                                                             Transform& pencilPosition,
                                                                             Vec3 whenHoldPosition)
    : whenHold(whenHoldPosition), _moveUpDownTransform(moveUpDown), _pencilPosition(pencilPosition) {}

void MoveUpDownPencilTransitionsController::OnEnable() { StartRoutine(LowerAndLift()); }

void MoveUpDownPencilTransitionsController::OnHolding() {
  if (!IsHolding) _inTransition = true;
  IsHolding = true;
}

void MoveUpDownPencilTransitionsController::OnFingerUp() {
  // A release while the pencil is pinned is dropped, not postponed: IsHolding stays true until a
  // later call finds the pin gone.
  if (!DontMoveUpPencil) IsHolding = false;
}

Routine MoveUpDownPencilTransitionsController::LowerAndLift() {
  for (;;) {
    // A rest lasts one step: what was reached last frame no longer blocks drawing.
    if (_step == Step::resting) _inTransition = false;
    // An unfinished move outranks the finger: if it is released in mid-lowering, _step is still
    // lowering, so Lower runs on until it rests, and only then does IsHolding decide.
    const bool lower = _step == Step::lowering || (_step != Step::lifting && IsHolding);
    _step = lower ? Lower() : Lift();
    co_await NextFrame{};
  }
}

MoveUpDownPencilTransitionsController::Step MoveUpDownPencilTransitionsController::Lower() {
  Transform& moved = _moveUpDownTransform;
  // From a distance of 1 the gap shrinks to 0.6, 0.36, 0.216, 0.13 and 0.078, so the sixth call
  // snaps.
  if (Distance(moved.localPosition, whenHold) <= kSnapDistance) {
    moved.localPosition = whenHold;
    return Step::resting;
  }
  _inTransition = true;
  moved.localPosition = Lerp(moved.localPosition, whenHold, kLoweringFactor);
  moved.localScale = Lerp(moved.localScale, kLoweredScale, kScaleFactor);
  return Step::lowering;
}

MoveUpDownPencilTransitionsController::Step MoveUpDownPencilTransitionsController::Lift() {
  Transform& moved = _moveUpDownTransform;
  // The lift follows the pencil's turn: one unit along its right axis, in the moved part's own axes.
  const Vec3 right = Rotate(_pencilPosition.Rotation(), {1, 0, 0});
  // Worked out anew on each call, because the pencil may have turned; a lifted pencil whose target
  // shifts by more than the snap distance starts moving again.
  whenNotHold = Rotate(Inverse(moved.Rotation()), right);
  if (Distance(moved.localPosition, whenNotHold) <= kSnapDistance) {
    moved.localPosition = whenNotHold;
    return Step::resting;
  }
  _inTransition = true;
  moved.localPosition = Lerp(moved.localPosition, whenNotHold, kLiftingFactor);
  moved.localScale = Lerp(moved.localScale, kLiftedScale, kScaleFactor);
  return Step::lifting;
}

}  // namespace pb
