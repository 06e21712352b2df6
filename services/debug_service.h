#pragma once
// The settings interfaces' debug button reaches the debug panel through this event.
#include "platform/events.h"

namespace pb {

class DebugService {
 public:
  Event<> OnDebugClicked;
};

}  // namespace pb
