/*
 * Tells two kinds of large screenshot apart by fixed values.
 */
#pragma once

namespace pb {

enum class ScreenshotType { largeInProgress = 0, largeCompleted = 1 };

}  // namespace pb
