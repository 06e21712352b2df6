#pragma once
// The pencil collection's progress arithmetic: which pencil fills up at a classic level number, over
// which range of levels, and how full it is.
#include "collection/pencil_configs.h"

namespace pb {

// The classic level numbers over which a pencil fills up, both ends included.
struct PencilLevelsRange {
  int start = 0;
  int end = 0;
  friend bool operator==(const PencilLevelsRange&, const PencilLevelsRange&) = default;
};

namespace PencilServiceTools {

// The range end when every pencil is earned: the progress then practically stays at 0.
inline constexpr int kNoRangeEnd = 2147483647;

// The first pencil whose OpenLevel is at least `levelShowNumber`; the first pencil when all are earned.
// The list must not be empty.
const PencilData& GetPencilInProgress(const PencilConfigs& pencilConfigs, int levelShowNumber);

// Starts after the last OpenLevel below `levelShowNumber` and ends at the next one (a pencil earned at
// level 0 never ends a range).
PencilLevelsRange GetCurrentLevelsRange(int levelShowNumber, const PencilConfigs& pencilConfigs);

// The share of the range reached at `levelShowNumber`, in whole percent (halves round to even), worked in
// single precision as the progress window shows it; 0 when the range ends before the pencil's OpenLevel.
int CalculateInProgressPercents(int levelShowNumber, const PencilData& pencilInProgress,
                                const PencilConfigs& pencilConfigs);

}  // namespace PencilServiceTools

}  // namespace pb
