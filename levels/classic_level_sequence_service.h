#pragma once
// The order of the classic levels: the configured index list over the authored list, and the moves of
// the player's position when the configured sequence has grown or shrunk since the last run.
#include <string>
#include <vector>

#include "levels/i_level_sequence_service.h"
#include "levels/level_sequence.h"

namespace pb {

class ClassicLevelService;
class PreferencesStore;
class RemoteConfigsService;

class ClassicLevelSequenceService : public ILevelSequenceService {
 public:
  static constexpr const char* SavedSequenceKey = "SavedSequence";
  static constexpr const char* SavedLengthKey = "SavedLength";

  ClassicLevelSequenceService(RemoteConfigsService& configService, const LevelSequence& levelSequence,
                              ClassicLevelService& classicLevelService, PreferencesStore& preferences);

  void Init();
  std::optional<std::string> GetLevelByIndex(int index) const override;
  bool WasContentAdded() const;
  bool WasContentDeleted() const;

  const std::vector<int>& LevelSequencesIndexes() const { return _levelSequencesIndexes; }

 private:
  void OnContentAdded(const std::string& configured);
  void OnContentDeleted(const std::string& configured);

  const LevelSequence& _levelSequence;
  ClassicLevelService& _classicLevelService;
  RemoteConfigsService& _configService;
  PreferencesStore& _preferences;
  std::vector<int> _levelSequencesIndexes;
  int skipStartLevelsNumAfterLap = 20;
};

}  // namespace pb
