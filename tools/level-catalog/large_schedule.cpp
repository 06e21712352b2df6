/*
 * Spreads the gallery's opening levels evenly from a picture's index and the total count, with no
 * state kept between calls.
 */
#include "tools/level-catalog/large_schedule.h"

#include <cassert>
#include <cmath>

namespace pb::level_catalog {

LargeOpening LargeOpeningFor(int index, int count) {
  assert(index >= 0 && index < count && "a gallery index within the list");
  constexpr int kFreeAtStart = 2;
  if (index < kFreeAtStart) return {.openLevel = 1, .forReward = false};
  // Cannot be zero here, as a larger index has a larger count. For 12 pictures the step is 5.9:
  // index 2 opens at 7, index 11 at 60, and index 4 is the first for a reward.
  const int later = count - kFreeAtStart;  // pictures after the first two
  const double step = static_cast<double>(kLastOpenLevel - 1) / later;
  const int openLevel = 1 + static_cast<int>(std::lround(step * (index - kFreeAtStart + 1)));
  return {.openLevel = openLevel, .forReward = (index - kFreeAtStart) % 3 == 2};
}

}  // namespace pb::level_catalog
