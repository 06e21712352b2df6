/*
 * Stores the classic mode's progress in the preferences and hands the level actions to the level
 * manager. Getters read the store on each call and wrap the indices by counts held in memory, so
 * the same stored number can read differently once a count changes. Where an action has events of
 * its own, they are raised before the manager acts. Initialize must come first, because the
 * actions dereference the manager it creates.
 */
#include "levels/classic_level_service.h"

#include <algorithm>

#include "content/level_data.h"
#include "levels/classic_level_sequence_service.h"
#include "levels/level_manager.h"
#include "platform/preferences_store.h"

namespace pb {

namespace {
// The stored value wrapped into a count; a count of 0 leaves it as stored, a negative result reads 0.
int WrapStored(int stored, int count) {
  // The test for 0 avoids a division by zero before the count is known. With 50 levels, a stored
  // 53 reads 3; a stored -3 stays -3 after the remainder and is raised to 0.
  const int wrapped = count == 0 ? stored : stored % count;
  return std::max(wrapped, 0);
}
}  // namespace

ClassicLevelService::ClassicLevelService(Container& container, RemoteConfigsService& configsService,
                                         const LevelSequence& levelSequence, PreferencesStore& preferences)
    : _container(container),
      _configsService(configsService),
      _levelSequence(levelSequence),
      _preferences(preferences) {}

ClassicLevelService::~ClassicLevelService() = default;

void ClassicLevelService::Initialize() {
  _sequence =
      std::make_unique<ClassicLevelSequenceService>(_configsService, _levelSequence, *this, _preferences);
  // Init reports the level count back to this service, so it runs before the manager is built on
  // the sequence.
  _sequence->Init();
  classicLevelManager = std::make_unique<ClassicLevelManager>(*_sequence, _container, _configsService);
  // Clears the stored path index, so a new run does not resume partway through the paths of a
  // level.
  ResetDataBetweenLevels();
}

int ClassicLevelService::LevelIndex() const {
  return WrapStored(_preferences.GetInt(LevelKey, 0), _levelsCount);
}
// Cut off below but not wrapped above: with 50 levels, 50 is stored as it is and reads 0, and it
// reads 50 once the count grows to 60.
void ClassicLevelService::SetLevelIndex(int value) { _preferences.SetInt(LevelKey, std::max(value, 0)); }
int ClassicLevelService::LevelShowNumber() const { return _preferences.GetInt(LevelShowKey, 1); }
void ClassicLevelService::SetLevelShowNumber(int value) { _preferences.SetInt(LevelShowKey, value); }
int ClassicLevelService::Lap() const { return _preferences.GetInt(LapKey, 0); }
void ClassicLevelService::SetLap(int value) { _preferences.SetInt(LapKey, value); }

// The path count is 0 while no level is set, and the stored value then comes back unwrapped. With
// 4 paths, a stored 5 reads 1.
int ClassicLevelService::PathInLevelIndex() const {
  const int stored = _preferences.GetInt(LevelPathKey, 0);
  return _pathInLevelCount == 0 ? stored : stored % _pathInLevelCount;
}
void ClassicLevelService::SetPathInLevelIndex(int value) {
  _preferences.SetInt(LevelPathKey, std::max(value, 0));
}

// The pointer is kept as given, so the caller passes null when the level is released.
void ClassicLevelService::SetLevelData(pb::LevelData* levelData) {
  _levelData = levelData;
  if (!levelData) {
    // The level has been released: nothing refers to it any more.
    _pathInLevelCount = 0;
    return;
  }
  // Set before the event and before PathInLevelIndex below, which wraps by this count; the count
  // of the previous level would give a wrong path.
  _pathInLevelCount = levelData->PathCount();
  OnLevelDataUpdated.Raise(*levelData);
  levelData->SetPathAfterSkipSegments(PathInLevelIndex());
}

void ClassicLevelService::CompletePath(BasePathItem& pathItem) {
  OnPathCompleted.Raise(pathItem);
  classicLevelManager->OnPathCompleted(*this);
}

void ClassicLevelService::ResetDataBetweenLevels() {
  SetPathInLevelIndex(0);
  OnResetDataBetweenLevels.Raise();
}

void ClassicLevelService::RestartLevelClicked() { classicLevelManager->OnRestartLevelClicked(*this); }

void ClassicLevelService::NextLevelClicked() {
  OnNextLevelClicked.Raise();
  classicLevelManager->OnNextLevelClicked(*this);
}

void ClassicLevelService::LoadLevelNow() {
  classicLevelManager->LoadLevelNow(*this, true, 0, false, nullptr, std::nullopt);
}

// The classic order decides what is loaded: the ID is ignored and the action is not called.
void ClassicLevelService::LoadLevelNow(const std::string&, std::function<void()>) { LoadLevelNow(); }

void ClassicLevelService::FinisLevelWithDebug() { classicLevelManager->FinishLevelViaDebug(*this); }

// Listeners of the three events run before the advance, so they still read the progress of the
// level just won.
void ClassicLevelService::LevelWon() {
  PreLevelWon.Raise();
  OnLevelWon.Raise();
  PostLevelWon.Raise();
  // The advance ("Lap", "Level", "LevelShow") is stored as one write: a crash keeps all of it or none.
  const PreferencesStore::WriteTogether advance(_preferences);
  classicLevelManager->OnLevelWon(*this);
}

void ClassicLevelService::FinishLevelMode() { classicLevelManager->FinishLevelMode(*this); }

}  // namespace pb
