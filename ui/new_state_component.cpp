/*
 * Restarts the mark's pulse routine at each enabling and stops it at disabling. The static delay
 * is shared by the marks and grows by one step at each mark's first enabling, which staggers them.
 */
#include "ui/new_state_component.h"

#include <cassert>

#include "platform/animation/animation.h"

namespace pb {

void NewStateComponent::OnEnable() {
  StopPulse();
  if (!isDelayAssigned) {
    isDelayAssigned = true;
    thisDelay = delay;
    delay += kDelayStep;
  }
  _pulse = StartRoutine(Pulse());
}

void NewStateComponent::OnDisable() { StopPulse(); }

void NewStateComponent::StopPulse() {
  if (_pulse) StopRoutine(_pulse);
  // Clearing the id keeps a later StopPulse from stopping the same routine twice.
  _pulse = {};
}

Routine NewStateComponent::Pulse() {
  assert(Animm != nullptr && "a new-content mark needs its animation");
  // Rest in the clip's first pose until the mark's turn comes.
  Animm->Play(clipName);
  Animm->Sample(clipName, 0);
  Animm->Stop();
  co_await WaitSeconds{thisDelay};
  if (!IsActiveAndEnabled()) co_return;
  Animm->SetEnabled(true);
  Animm->Play(clipName);
}

}  // namespace pb
