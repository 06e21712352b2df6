#include "collection/pencil_service_tools.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace pb::PencilServiceTools {

const PencilData& GetPencilInProgress(const PencilConfigs& pencilConfigs, int levelShowNumber) {
  assert(!pencilConfigs.Pencils.empty() && "the pencil list holds at least one pencil");
  for (const PencilData& pencil : pencilConfigs.Pencils)
    if (pencil.OpenLevel >= levelShowNumber) return pencil;
  return pencilConfigs.Pencils.front();
}

PencilLevelsRange GetCurrentLevelsRange(int levelShowNumber, const PencilConfigs& pencilConfigs) {
  int start = 0;
  for (const PencilData& pencil : pencilConfigs.Pencils) {
    if (pencil.OpenLevel >= levelShowNumber && pencil.OpenLevel >= 1) return {start, pencil.OpenLevel};
    // OpenLevel is below levelShowNumber here (or 0), so the step cannot overflow.
    start = pencil.OpenLevel + 1;
  }
  return {start, kNoRangeEnd};
}

int CalculateInProgressPercents(int levelShowNumber, const PencilData& pencilInProgress,
                                const PencilConfigs& pencilConfigs) {
  const PencilLevelsRange range = GetCurrentLevelsRange(levelShowNumber, pencilConfigs);
  if (range.end < pencilInProgress.OpenLevel) return 0;
  // Counted in 64 bits: the open-ended range spans the whole int range.
  const std::int64_t reached = std::max<std::int64_t>(std::int64_t{levelShowNumber} - range.start + 1, 0);
  const std::int64_t length = std::max<std::int64_t>(std::int64_t{range.end} - range.start + 1, 1);
  const float fraction = static_cast<float>(reached) / static_cast<float>(length);
  // rint rounds in the default mode: to the nearest, a half to the even neighbour.
  return static_cast<int>(std::rint(fraction * 100.0f));
}

}  // namespace pb::PencilServiceTools
