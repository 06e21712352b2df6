#include "pencil/hold_area_ui_controller.h"

#include "platform/engine.h"
#include "platform/ui/pointer_events.h"

namespace pb {

void HoldAreaUIController::Update() {
  const std::vector<PointerEvent>& events = engine().pointer().FrameEvents();
  if (events.empty()) return;
  // Presses that an interface element took (a button, a window) are not holds.
  const PointerEventSystem* interface = PointerEventSystem::Find(engine());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const bool takenByInterface = interface != nullptr && interface->FrameEventTaken(i);
    if (events[i].kind == PointerEvent::Kind::down && !takenByInterface) _isHoldingNow = true;
    if (events[i].kind == PointerEvent::Kind::up) _isHoldingNow = false;
  }
}

}  // namespace pb
