#include "pencil/hold_area_ui_controller.h"

#include "platform/engine.h"

namespace pb {

void HoldAreaUIController::Update() {
  const PointerInput& pointer = engine().pointer();
  for (const PointerEvent& event : pointer.FrameEvents()) {
    if (event.kind == PointerEvent::Kind::down) _isHoldingNow = true;
    if (event.kind == PointerEvent::Kind::up) _isHoldingNow = false;
  }
}

}  // namespace pb
