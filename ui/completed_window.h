#pragma once
// The "completed" banner that comes up the moment a classic level is won, before its final window. It
// goes away at once whenever it is hidden, even while it is still coming up.
#include "ui/base_window_controller.h"

namespace pb {

class CompletedWindow : public BaseWindowController {
 public:
  void Hide() override { HideDespiteTransition(); }
};

}  // namespace pb
