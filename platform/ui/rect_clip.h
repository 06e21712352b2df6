#pragma once
// Clips everything under its object to the object's rectangle (a scissor rectangle): drawing and pointer
// hits outside it are cut off. Scroll views put one on their viewport. A turned clip object clips to the
// bounds of its turned rectangle (a scissor is always upright).
#include "platform/component.h"

namespace pb {

class RectClip final : public Component {};

}  // namespace pb
