#pragma once
// The plain final window: the completed banner, then the next-level and restart buttons.
#include "ui/final_window_controller.h"

namespace pb {

class ClassicFinalWindow : public FinalWindowController {};

}  // namespace pb
