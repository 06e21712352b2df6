#pragma once
// Clips everything under its object to the object's rectangle (a scissor rectangle): drawing and pointer
// hits outside it are cut off. Scroll views put one on their viewport.
#include "platform/component.h"

namespace pb {

class RectClip final : public Component {};

}  // namespace pb
