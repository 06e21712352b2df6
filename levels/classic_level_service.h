/*
 * Declares a level service whose position, shown number, lap and path index live in the
 * preferences, while the counts and the current level live in members and start empty on each run.
 * The constructor just stores references, so the objects passed in must outlive the service.
 * Initialize then builds the sequence and the manager, which the level actions and the manager
 * accessor rely on.
 */
#pragma once
// The endless classic sequence of short pictures; its progress persists in the preferences store.
#include <memory>

#include "levels/i_level_service.h"

namespace pb {

class ClassicLevelManager;
class ClassicLevelSequenceService;
class Container;
class PreferencesStore;
class RemoteConfigsService;
struct LevelSequence;

class ClassicLevelService : public ILevelService {
 public:
  // These strings name the player's saved progress: with a changed key, existing saves read as the
  // defaults.
  static constexpr const char* LevelKey = "Level";
  static constexpr const char* LevelShowKey = "LevelShow";
  static constexpr const char* LapKey = "Lap";
  static constexpr const char* LevelPathKey = "LevelPathKey";

  ClassicLevelService(Container& container, RemoteConfigsService& configsService,
                      const LevelSequence& levelSequence, PreferencesStore& preferences);
  // Defined in the source file, where the two forward-declared classes held by unique_ptr are
  // complete; their deletion needs the full types.
  ~ClassicLevelService() override;

  void Initialize();

  int LevelIndex() const override;
  void SetLevelIndex(int value) override;
  int LevelShowNumber() const override;
  void SetLevelShowNumber(int value) override;
  int PathInLevelIndex() const override;
  void SetPathInLevelIndex(int value) override;
  // The pb:: is needed because the method of the same name hides the type inside the class.
  pb::LevelData* LevelData() const override { return _levelData; }
  void SetLevelData(pb::LevelData* levelData) override;
  int PathInLevelCount() const override { return _pathInLevelCount; }
  void SetPathInLevelCount(int value) override { _pathInLevelCount = value; }
  int LevelsCount() const override { return _levelsCount; }
  void SetLevelsCount(int value) override { _levelsCount = value; }
  int Lap() const override;
  void SetLap(int value) override;
  // The sequence service holds its own 20 for the same rule, so a change here has to be made there
  // too.
  int SkipStartLevelsNumAfterLap() const override { return 20; }

  void CompletePath(BasePathItem& pathItem) override;
  void ResetDataBetweenLevels() override;
  void RestartLevelClicked() override;
  void NextLevelClicked() override;
  void LoadLevelNow() override;
  void LoadLevelNow(const std::string& id, std::function<void()> action) override;
  void FinisLevelWithDebug() override;
  void LevelWon() override;
  void FinishLevelMode() override;

  ClassicLevelManager& LevelManager() { return *classicLevelManager; }

 private:
  std::unique_ptr<ClassicLevelManager> classicLevelManager;
  std::unique_ptr<ClassicLevelSequenceService> _sequence;
  Container& _container;
  RemoteConfigsService& _configsService;
  const LevelSequence& _levelSequence;
  PreferencesStore& _preferences;
  // Not owned, and null while no level is set.
  pb::LevelData* _levelData = nullptr;
  int _pathInLevelCount = 0;
  // Stays 0 until the sequence reports its length; 0 switches off the wrapping of the level index.
  int _levelsCount = 0;
};

}  // namespace pb
