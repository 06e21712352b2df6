#pragma once
// The full-screen hold area: whether a finger is down on it. The finger's position does not steer.
// Presses that an interface element takes (platform/ui/pointer_events.h) do not count.
#include "platform/component.h"

namespace pb {

class HoldAreaUIController : public Component {
 public:
  bool IsHoldingNow() const { return _isHoldingNow; }
  // A finger still on the glass counts again only after it is lifted and pressed anew.
  void ResetFingerState() { _isHoldingNow = false; }

  void Update() override;

 private:
  bool _isHoldingNow = false;
};

}  // namespace pb
