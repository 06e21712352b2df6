#include "content/match_service.h"

#include <algorithm>
#include <cmath>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "content/wrong_line_controller.h"
#include "levels/classic_level_service.h"
#include "platform/random.h"

namespace pb {
namespace {

// The ceiling of a sum of lengths, blind to the rounding noise of the sum (70.0000001 is 70).
double CeilOf(double value) { return std::ceil(value - 1e-6); }

}  // namespace

MatchService::MatchService(ClassicLevelService& classic, Random& random)
    : classicLevelService(classic), _random(random) {}

void MatchService::Initialize() {
  _subscriptions += classicLevelService.OnLevelWon.Subscribe([this] { CalculateMatchPercent(); });
}

int MatchService::RawMatchPercent(const LevelData& level) {
  double totalLength = 0;
  double matchedLength = 0;
  double wrongLength = 0;
  for (const BasePathItem* path : level.BasePathItems) {
    if (!path->IsBorder()) {
      totalLength += path->PathLength();
      if (path->IsTrueColorCompleted()) matchedLength += path->PathLength();
    } else if (const WrongLineController* wrongLine = path->WrongLine()) {
      wrongLength += wrongLine->SegmentTime() * wrongLine->PathLength();
    }
  }
  const double penalty = CeilOf(wrongLength * kWrongLinePenalty);
  // A picture of lines only has no colour to get wrong: only its wrong lines cost.
  const double matched = totalLength > 0 ? matchedLength / totalLength : 1.0;
  return static_cast<int>(CeilOf(matched * (100 - penalty)));
}

void MatchService::CalculateMatchPercent() {
  const LevelData* level = classicLevelService.LevelData();
  if (level != nullptr) SetMatchPercent(RawMatchPercent(*level));
}

void MatchService::SetMatchPercent(int value) {
  if (value < kRandomBelow) value = _random.Range(kFloor, kRandomBelow);
  _matchPercent = std::min(value, 100);
  OnMatchPercentUpdated.Raise(_matchPercent);
}

}  // namespace pb
