/*
 * Every classic level start scans the picture list once in its order, and the first unannounced
 * record whose OpenLevel equals the shown number is marked and handed to the listeners.
 */
#include "levels/large_level_presentation_service.h"

#include "levels/classic_level_service.h"
#include "levels/large_level_data.h"
#include "levels/large_levels_configs.h"

namespace pb {

LargeLevelPresentationService::LargeLevelPresentationService(LargeLevelsConfigs& configs,
                                                             LargeLevelsService& /*largeLevelsService*/,
                                                             ClassicLevelService& classicService)
    : levelsConfigs(configs), classicLevelService(classicService) {}

void LargeLevelPresentationService::Initialize() {
  _subscriptions += classicLevelService.OnPreLevelStarted.Subscribe([this] { CheckIfNewLevelNow(); });
}

void LargeLevelPresentationService::CheckIfNewLevelNow() {
  const int levelShowNumber = classicLevelService.LevelShowNumber();
  for (LargeLevelData& record : levelsConfigs.levels) {
    // Equality, not "reached": a picture with OpenLevel 5 is announced at 5 and passed over at 6.
    if (record.OpenLevel != levelShowNumber || record.IsLevelPresented()) continue;
    // Marked before the event, so listeners already see it as presented.
    record.SetLevelAsPresented();
    OnNewLevelNow.Raise(record);
    return;
  }
}

}  // namespace pb
