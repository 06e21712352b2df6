#pragma once
// A close button that may click silently or keep its size while pressed.
#include "ui/button_controller.h"

namespace pb {

class CloseButtonController : public ButtonController {
 public:
  bool dontPlaySound = false;
  bool dontScaleWhilePressed = false;

  void ClickSound() override {
    if (!dontPlaySound) ButtonController::ClickSound();
  }
  void SetHoldButtonStyle() override {
    if (!dontScaleWhilePressed) ButtonController::SetHoldButtonStyle();
  }
};

}  // namespace pb
