#pragma once
#include <cstdint>

namespace pb {

// Which directions of an item's transition play an animation clip instead of fading.
enum class UIShowHideMode : std::int32_t {
  general = 0,
  OpenAnimation = 1,
  CloseAnimation = 2,
  BothAnimation = 3
};

}  // namespace pb
