#pragma once
// The pulse of a new-content mark. Marks start pulsing one after another: each takes, on its first
// enabling in the run, the next delay of 0, 0.2, 0.4 ... seconds and keeps it for later enablings.
#include <string>

#include "platform/component.h"
#include "platform/routine.h"

namespace pb {

class Animation;

class NewStateComponent : public Component {
 public:
  static constexpr float kDelayStep = 0.2f;

  Animation* Animm = nullptr;  // plays the pulse; authored
  std::string clipName;        // the pulse clip on Animm

  void OnEnable() override;
  void OnDisable() override;

  float ThisDelay() const { return thisDelay; }
  bool IsDelayAssigned() const { return isDelayAssigned; }
  // The delay the next mark enabled for the first time will take.
  static float NextDelay() { return delay; }

 private:
  Routine Pulse();
  void StopPulse();

  static inline float delay = 0;
  bool isDelayAssigned = false;
  float thisDelay = 0;
  RoutineId _pulse{};
};

}  // namespace pb
