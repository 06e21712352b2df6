/*
 * Takes a level from its asset key to play, and away again, for whichever ILevelService is passed
 * in. A load runs as an engine routine that picks the key and waits for the asset; its completion
 * callback then builds the level, gives it to the service and starts its current path. One handle
 * follows the level being loaded or preloaded, the other the level in play. The routine keeps a
 * reference to the service, which therefore has to outlive the load.
 */
#include "levels/level_manager.h"

#include "app/remote_configs_service.h"
#include "content/base_path_item.h"
#include "content/level_builder.h"
#include "content/level_data.h"
#include "content/level_file.h"
#include "levels/i_level_sequence_service.h"
#include "levels/i_level_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"

namespace pb {

LevelManager::LevelManager(ILevelSequenceService& levelSequenceService, Container& container,
                           RemoteConfigsService& configsService)
    : _container(container),
      _configsService(configsService),
      _sequence(levelSequenceService),
      _assets(container.Resolve<AssetLoader>()),
      _engine(container.Resolve<Engine>()) {}

// The routine refers to this object, so it must not run on after the manager is gone.
LevelManager::~LevelManager() { _engine.routines().Stop(_loading); }

void LevelManager::LoadLevelNow(ILevelService& iLevelService, bool includeBorders, int startSegmentIndex,
                                bool startWithFirstColoringItem, std::function<void()> callback,
                                std::optional<std::string> levelToLoad) {
  // Only assets are released here. The root of a level in play is destroyed by FinishLevel, which
  // the next, restart and debug calls run first.
  ReleaseCurrentLevelAsset();
  ReleaseNextLevelAsset();
  PreloadLevel(iLevelService, std::move(levelToLoad),
               [this, &iLevelService, includeBorders, startSegmentIndex, startWithFirstColoringItem,
                callback = std::move(callback)](bool loaded) {
                 // The caller's callback runs only once a level has really started; after a failed
                 // load or build it is dropped.
                 const bool started =
                     loaded && InstantiateLevel(iLevelService, includeBorders, startSegmentIndex,
                                                startWithFirstColoringItem);
                 if (started && callback) callback();
               });
}

void LevelManager::PreloadLevel(ILevelService& iLevelService, std::optional<std::string> levelToLoad,
                                std::function<void(bool)> done) {
  StartLoadRoutine(PreloadRoutine(iLevelService, std::move(levelToLoad), std::move(done)));
}

std::optional<std::string> LevelManager::ChooseLevel(ILevelService& iLevelService) const {
  return _sequence.GetLevelByIndex(iLevelService.LevelIndex());
}

void LevelManager::StartLoadRoutine(Routine routine) {
  // One load at a time: a newer request replaces the one in flight.
  _engine.routines().Stop(_loading);
  // A stopped routine does not reach its done call, so a replaced request is answered with neither
  // true nor false.
  _loading = _engine.routines().Start(nullptr, std::move(routine));
}

Routine LevelManager::PreloadRoutine(ILevelService& iLevelService, std::optional<std::string> levelToLoad,
                                     std::function<void(bool)> done) {
  // A given key wins over the sequence; the service's index matters only when there is none.
  const std::optional<std::string> key = levelToLoad ? levelToLoad : ChooseLevel(iLevelService);
  if (!key) {
    LogError("no level at position " + std::to_string(iLevelService.LevelIndex()) + " of the sequence");
    done(false);
    co_return;
  }
  const AssetHandle handle = _assets.LoadAsync<LevelFile>(*key);
  nextLevelAsyncOperationHandle = handle;
  // The routine waits on its own copy, because the member can be given another handle. Validity is
  // part of the condition because FinishLevelMode can release the asset during the wait without
  // stopping the routine.
  co_await WaitUntil{[this, handle] { return !_assets.IsValid(handle) || _assets.IsDone(handle); }};
  if (!_assets.IsValid(handle) || !_assets.Succeeded(handle)) {
    // The loader has logged why; nothing of this load stays held.
    if (_assets.IsValid(handle)) _assets.Release(handle);
    done(false);
    co_return;
  }
  // The service hears of the preload before done runs, since done may build and start the level
  // straight away.
  iLevelService.LevelPreloaded();
  done(true);
}

bool LevelManager::InstantiateLevel(ILevelService& iLevelService, bool /*includeBorders*/,
                                    int /*startSegmentIndex*/, bool startWithFirstColoringItem) {
  const auto level = _assets.Get<LevelFile>(nextLevelAsyncOperationHandle);
  if (!level) {
    LogError("no loaded level to instantiate");
    return false;
  }
  GameObject& root = _container.Instantiate(_engine.activeScene(), nullptr, "Level " + level->id,
                                            [&level](GameObject& object) { BuildLevel(object, *level); });
  // The next handle is copied, not cleared, so both name this asset until another load sets the
  // next one.
  currentLevelAsyncOperationHandle = nextLevelAsyncOperationHandle;
  LevelData* levelData = root.GetComponent<LevelData>();
  // The remote configuration decides about borders and the start is fixed at 0, whatever the
  // caller passed. The large service applies its stored path later, in SetLevelData.
  levelData->Init(_configsService.IsBorderInclude(), 0, startWithFirstColoringItem,
                  _configsService.LevelsSpeed());
  if (levelData->PathCount() == 0) {
    // Only border paths, and border drawing is off: nothing to play.
    LogError("level " + level->id + " has no path to play");
    // Neither currentLevel nor the service has received this root yet, so no pointer to it
    // remains. The asset goes through the current handle, which was set above for this level.
    _engine.Destroy(root);
    ReleaseCurrentLevelAsset();
    return false;
  }
  currentLevel = &root;
  currentLevelData = levelData;
  // Has to precede SetLevelData, where the large service reads the index to choose the path.
  if (startWithFirstColoringItem)
    iLevelService.SetPathInLevelIndex(currentLevelData->GetFirstColoringItemIndex());
  iLevelService.SetLevelData(currentLevelData);
  iLevelService.LevelStarted();
  // The path is dereferenced unchecked, so SetLevelData must leave the level with a current path.
  iLevelService.StartPath(*currentLevelData->GetCurrentPath());
  return true;
}

void LevelManager::OnPathCompleted(ILevelService& iLevelService) {
  pb::LevelData* levelData = iLevelService.LevelData();
  if (levelData->GetCurrentPath()->IsFinalPath) {
    iLevelService.LevelWon();
    return;
  }
  iLevelService.ResetDataBetweenPath();
  // The final path is known by its flag, not by the count. Otherwise the service's index moves
  // first and the level follows it: after path 2 the service holds 3, and path 3 starts. The large
  // service stores that index in its record, so a later load resumes there.
  iLevelService.SetPathInLevelIndex(iLevelService.PathInLevelIndex() + 1);
  levelData->SetCurrentPath(iLevelService.PathInLevelIndex());
  iLevelService.StartPath(*levelData->GetCurrentPath());
}

void LevelManager::OnLevelWon(ILevelService& iLevelService) {
  if (iLevelService.LevelIndex() + 1 == iLevelService.LevelsCount()) {
    iLevelService.SetLap(iLevelService.Lap() + 1);
    iLevelService.SetLevelIndex(iLevelService.SkipStartLevelsNumAfterLap());
  }
  iLevelService.SetLevelIndex(iLevelService.LevelIndex() + 1);
  // Not wrapped with the index: the shown number keeps growing from lap to lap.
  iLevelService.SetLevelShowNumber(iLevelService.LevelShowNumber() + 1);
  // Must follow the index change, as the key is taken from the new index. The result is ignored
  // because OnNextLevelClicked checks the handle itself.
  PreloadLevel(iLevelService, std::nullopt, [](bool) {});
}

void LevelManager::FinishLevel(ILevelService& iLevelService) {
  // The service is told first, while the level still exists. Its level pointer is cleared before
  // ResetDataBetweenLevels, so whoever reacts to the reset finds no level.
  iLevelService.FinishLevel();
  ReleaseCurrentLevelAsset();
  if (currentLevel) _engine.Destroy(*currentLevel);
  currentLevel = nullptr;
  currentLevelData = nullptr;
  iLevelService.SetLevelData(nullptr);
  iLevelService.ResetDataBetweenLevels();
}

void LevelManager::OnNextLevelClicked(ILevelService& iLevelService) {
  FinishLevel(iLevelService);
  // A finished preload is built at once. One that failed or is still running is replaced by a
  // fresh load at the same index.
  if (_assets.IsValid(nextLevelAsyncOperationHandle) && _assets.IsDone(nextLevelAsyncOperationHandle))
    InstantiateLevel(iLevelService, false, 0, false);
  else
    LoadLevelNow(iLevelService, true, 0, false, nullptr, std::nullopt);
}

void LevelManager::OnRestartLevelClicked(ILevelService& iLevelService) {
  // Takes back the step made by LevelManager::OnLevelWon: winning at index 4 left 5, and this
  // loads 4 again.
  iLevelService.SetLevelIndex(iLevelService.LevelIndex() - 1);
  iLevelService.SetLevelShowNumber(iLevelService.LevelShowNumber() - 1);
  FinishLevel(iLevelService);
  LoadLevelNow(iLevelService, true, 0, false, nullptr, std::nullopt);
}

void LevelManager::FinishLevelViaDebug(ILevelService& iLevelService) {
  FinishLevel(iLevelService);
  // The index has not moved, so the level at the present position is loaded anew.
  LoadLevelNow(iLevelService, true, 0, false, nullptr, std::nullopt);
}

void LevelManager::FinishLevelMode(ILevelService& iLevelService) {
  ReleaseNextLevelAsset();
  FinishLevel(iLevelService);
}

void LevelManager::ReleaseCurrentLevelAsset() {
  if (_assets.IsValid(currentLevelAsyncOperationHandle)) _assets.Release(currentLevelAsyncOperationHandle);
}

void LevelManager::ReleaseNextLevelAsset() {
  if (_assets.IsValid(nextLevelAsyncOperationHandle)) _assets.Release(nextLevelAsyncOperationHandle);
}

}  // namespace pb
