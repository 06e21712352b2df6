#pragma once
// What a frame cost the GPU, for benchmarks.
#include <cstdint>

namespace pb {

struct RenderStats {
  int drawCalls = 0;
  // Estimate: the sum over draws of each draw's screen-space bounding box, clipped to its target.
  std::int64_t pixelsWritten = 0;
  // The screen's pixels the frame redrew: all of them, the rectangle of what changed, or none.
  std::int64_t screenPixelsRedrawn = 0;
  friend constexpr bool operator==(RenderStats, RenderStats) = default;
};

}  // namespace pb
