/*
 * Turns a position in play into an asset key, through a configured list of indices into the
 * authored levels when there is one. Init parses that list, gives the level service the resulting
 * count and compares it with the length saved in the preferences, which tells whether the sequence
 * grew or shrank since it was last stored. In either case the new length and text are saved and
 * the player's position may be moved. Until Init has run the index list is empty, and lookups go
 * straight to the authored order.
 */
#include "levels/classic_level_sequence_service.h"

#include <algorithm>
#include <cctype>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/my_tools.h"
#include "platform/error_log.h"
#include "platform/preferences_store.h"

namespace pb {

namespace {
// True for an empty text as well, since all_of holds for an empty range. The cast matters because
// isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}
}  // namespace

ClassicLevelSequenceService::ClassicLevelSequenceService(RemoteConfigsService& configService,
                                                         const LevelSequence& levelSequence,
                                                         ClassicLevelService& classicLevelService,
                                                         PreferencesStore& preferences)
    : _levelSequence(levelSequence),
      _classicLevelService(classicLevelService),
      _configService(configService),
      _preferences(preferences) {}

void ClassicLevelSequenceService::Init() {
  const std::string configured = _configService.LevelSequenceStringIndices();
  const int authored = static_cast<int>(_levelSequence.listOfLevels.size());
  _levelSequencesIndexes.clear();
  if (!IsBlank(configured))
    _levelSequencesIndexes = MyTools::ConvertNumStringToIntList(configured, 0, authored);
  if (_levelSequencesIndexes.empty()) {
    // Nothing usable configured: play the authored order. A configured text without one valid entry
    // would otherwise leave an empty sequence and run play off the end of the authored list.
    if (!IsBlank(configured))
      LogError("no valid entry in the configured level sequence; playing the authored order");
    // This branch ends before the length comparison, so the saved length, saved sequence and
    // player position stay as they were.
    _classicLevelService.SetLevelsCount(authored);
    return;
  }
  // The count has to be set before the two checks below, which compare it with the saved length.
  _classicLevelService.SetLevelsCount(static_cast<int>(_levelSequencesIndexes.size()));
  if (WasContentAdded())
    OnContentAdded(configured);
  else if (WasContentDeleted())
    OnContentDeleted(configured);
}

// With indices {4, 0, 2}, index 1 gives the authored level 0 and index 3 gives no key. Without
// indices, the index itself is the authored position.
std::optional<std::string> ClassicLevelSequenceService::GetLevelByIndex(int index) const {
  const auto& list = _levelSequence.listOfLevels;
  int position = index;
  if (!_levelSequencesIndexes.empty()) {
    if (index < 0 || index >= static_cast<int>(_levelSequencesIndexes.size())) return std::nullopt;
    position = _levelSequencesIndexes[static_cast<std::size_t>(index)];
  }
  if (position < 0 || position >= static_cast<int>(list.size())) return std::nullopt;
  return list[static_cast<std::size_t>(position)];
}

// A missing saved length reads as 0, so the first run with a configured sequence counts as growth
// and stores its length.
bool ClassicLevelSequenceService::WasContentAdded() const {
  return _preferences.GetInt(SavedLengthKey, 0) < _classicLevelService.LevelsCount();
}

bool ClassicLevelSequenceService::WasContentDeleted() const {
  return _classicLevelService.LevelsCount() < _preferences.GetInt(SavedLengthKey, 0);
}

void ClassicLevelSequenceService::OnContentAdded(const std::string& configured) {
  // Read before the next line overwrites it: the old length is the index of the first position
  // beyond the old sequence.
  const int oldLength = _preferences.GetInt(SavedLengthKey, 0);
  _preferences.SetInt(SavedLengthKey, _classicLevelService.LevelsCount());
  _preferences.SetString(SavedSequenceKey, configured);
  // A player who had already gone round goes to that position on lap 0: growing from 50 to 60
  // levels sets index 50. A player still on lap 0 keeps their place.
  if (_classicLevelService.Lap() >= 1) {
    _classicLevelService.SetLevelIndex(oldLength);
    _classicLevelService.SetLap(0);
  }
}

void ClassicLevelSequenceService::OnContentDeleted(const std::string& configured) {
  _preferences.SetInt(SavedLengthKey, _classicLevelService.LevelsCount());
  _preferences.SetString(SavedSequenceKey, configured);
  // LevelIndex is already wrapped by the new count. A stored 45 in a sequence cut to 30 reads 15,
  // and a player whose shown number is above 20 is moved to index 20.
  if (_classicLevelService.LevelIndex() >= skipStartLevelsNumAfterLap) return;
  if (_classicLevelService.LevelShowNumber() > skipStartLevelsNumAfterLap)
    _classicLevelService.SetLevelIndex(skipStartLevelsNumAfterLap);
}

}  // namespace pb
