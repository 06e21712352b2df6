#pragma once

namespace pb {

enum class LevelMode { classic = 0, large = 1 };

// The colouring variant of the free-plus-auto game mode.
enum class ColoringVariants { autoColoring = 0, free = 1 };

}  // namespace pb
