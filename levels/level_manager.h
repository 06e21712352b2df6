#pragma once
// The asset work of one level service: choose a level's asset, load it, keep the next level preloaded,
// instantiate and initialise a level, step from path to path, and release and destroy a level.
#include <functional>
#include <optional>
#include <string>

#include "platform/asset_loader.h"
#include "platform/routine.h"

namespace pb {

class Container;
class Engine;
class GameObject;
class ILevelSequenceService;
class ILevelService;
class LevelData;
class RemoteConfigsService;

class LevelManager {
 public:
  LevelManager(ILevelSequenceService& levelSequenceService, Container& container,
               RemoteConfigsService& configsService);
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;
  virtual ~LevelManager();

  // Asynchronous; a failed load logs and instantiates nothing. A new load replaces one still in flight.
  void LoadLevelNow(ILevelService& iLevelService, bool includeBorders, int startSegmentIndex,
                    bool startWithFirstColoringItem, std::function<void()> callback,
                    std::optional<std::string> levelToLoad);
  // False when nothing could be started.
  bool InstantiateLevel(ILevelService& iLevelService, bool includeBorders, int startSegmentIndex,
                        bool startWithFirstColoringItem);
  void OnPathCompleted(ILevelService& iLevelService);
  virtual void OnLevelWon(ILevelService& iLevelService);
  void OnNextLevelClicked(ILevelService& iLevelService);
  void OnRestartLevelClicked(ILevelService& iLevelService);
  void FinishLevelViaDebug(ILevelService& iLevelService);
  void FinishLevelMode(ILevelService& iLevelService);
  void FinishLevel(ILevelService& iLevelService);
  void ReleaseCurrentLevelAsset();
  void ReleaseNextLevelAsset();

  LevelData* CurrentLevelData() const { return currentLevelData; }
  AssetHandle NextLevelHandle() const { return nextLevelAsyncOperationHandle; }
  AssetHandle CurrentLevelHandle() const { return currentLevelAsyncOperationHandle; }

 protected:
  // Loads the given level, or the one at the service's index, and reports it preloaded. Completes with
  // false when nothing could be loaded.
  void PreloadLevel(ILevelService& iLevelService, std::optional<std::string> levelToLoad,
                    std::function<void(bool)> done);
  std::optional<std::string> ChooseLevel(ILevelService& iLevelService) const;

 private:
  Routine PreloadRoutine(ILevelService& iLevelService, std::optional<std::string> levelToLoad,
                         std::function<void(bool)> done);
  void StartLoadRoutine(Routine routine);

  LevelData* currentLevelData = nullptr;
  Container& _container;
  RemoteConfigsService& _configsService;
  ILevelSequenceService& _sequence;
  AssetLoader& _assets;
  Engine& _engine;
  GameObject* currentLevel = nullptr;
  AssetHandle nextLevelAsyncOperationHandle;
  AssetHandle currentLevelAsyncOperationHandle;
  RoutineId _loading;
};

class ClassicLevelManager : public LevelManager {
 public:
  using LevelManager::LevelManager;
};

class LargeLevelManager : public LevelManager {
 public:
  using LevelManager::LevelManager;
  // The large mode keeps its progress per picture; a win loads nothing next.
  void OnLevelWon(ILevelService&) override {}
};

}  // namespace pb
