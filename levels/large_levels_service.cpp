/*
 * Runs the play of one large picture chosen by ID: the chosen record holds the path index, and the
 * level data is the live picture. Loading, stepping and releasing go to LargeLevelManager, which
 * calls back into this service, above all SetLevelData when a level has been built or released.
 * Initialize has to run before any of these calls, since it creates the manager.
 */
#include "levels/large_levels_service.h"

#include <algorithm>
#include <cassert>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "levels/directories.h"
#include "levels/large_levels_configs.h"
#include "levels/level_manager.h"
#include "platform/container.h"
#include "platform/error_log.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/texture_loads.h"

namespace pb {

LargeLevelsService::LargeLevelsService(LargeLevelsConfigs& configs, Container& container,
                                       RemoteConfigsService& remoteConfigs)
    : levelsConfigs(configs), _container(container), configsService(remoteConfigs) {}

// Defined here, where LargeLevelManager is a complete type; the unique_ptr cannot delete it from
// the header's forward declaration.
LargeLevelsService::~LargeLevelsService() = default;

void LargeLevelsService::Initialize() {
  largeLevelManager = std::make_unique<LargeLevelManager>(levelsConfigs, _container, configsService);
  _directories = _container.TryResolve<Directories>();
  // The records find their gallery screenshots in the folders this service writes them to.
  if (_directories)
    for (LargeLevelData& record : levelsConfigs.levels) record.SetImageFolders(*_directories);
  // Their authored icons come through the picture loads, when first shown.
  if (auto* pictures = _container.TryResolve<TextureLoads>())
    for (LargeLevelData& record : levelsConfigs.levels) record.SetPictures(*pictures);
}

void LargeLevelsService::MakeLevelScreenshot() {
  if (!_levelData || !currentLargeLevelData || !_directories) return;
  Transform& root = _levelData->gameObject().transform();
  // Drops the framing of the current path for scale 1 at the origin, so the shot does not depend
  // on where play stopped. The earlier transform is not put back here.
  root.localScale = {1, 1, 1};
  root.SetPosition({0, 0, 0});
  const bool completed = currentLargeLevelData->IsLevelCompleted();
  if (!completed && _levelData->GetCurrentPath()) _levelData->GetCurrentPath()->SetToDisabledState();
  _levelData->gameObject().Visit([](GameObject& object) { object.SetLayer(layers::Level); });
  const std::string& id = currentLargeLevelData->ID;
  OnScreenshotRequested.Raise(_directories->GetLargeLevelsInProgressPath(id), root.Position(),
                              ScreenshotType::largeInProgress);
  if (completed)
    OnScreenshotRequested.Raise(_directories->GetLargeLevelsCompletedPath(id), root.Position(),
                                ScreenshotType::largeCompleted);
}

int LargeLevelsService::PathInLevelIndex() const {
  return currentLargeLevelData ? currentLargeLevelData->CurrentPathIndex() : 0;
}

void LargeLevelsService::SetPathInLevelIndex(int value) {
  // Only the lower bound is kept here; the upper one depends on the level and is checked in
  // SetLevelData.
  if (currentLargeLevelData) currentLargeLevelData->SetPathIndex(std::max(value, 0));
}

int LargeLevelsService::LevelsCount() const { return static_cast<int>(levelsConfigs.levels.size()); }

void LargeLevelsService::SetLevelData(pb::LevelData* levelData) {
  _levelData = levelData;
  if (!levelData) {
    // The level has been released: nothing refers to it any more.
    _pathInLevelCount = 0;
    // The chosen record stays, so the path index can still be read and stored after the release.
    return;
  }
  _pathInLevelCount = levelData->PathCount();
  // The picture opens whole, at the framing it also returns to when won; its colouring paths then
  // glide to their own close framings, while border lines are drawn on the whole picture.
  Transform& root = levelData->gameObject().transform();
  root.localPosition = levelData->DefaultLevelTransform.LocalPosition;
  root.localScale = levelData->DefaultLevelTransform.LocalScale;
  OnLevelDataUpdated.Raise(*levelData);
  // Valid indexes run from 0 to the count minus one: with 5 paths, a stored 4 resumes at the last
  // path, while a stored 5 is logged and reset to 0.
  const int stored = PathInLevelIndex();
  if (stored < 0 || stored >= _pathInLevelCount) {
    // The picture changed since it was stored, or the stored value is damaged: colour it from the start.
    LogError("large picture " + (currentLargeLevelData ? currentLargeLevelData->ID : std::string("?")) +
             ": stored path " + std::to_string(stored) + " is outside its " +
             std::to_string(_pathInLevelCount) + " paths; starting from the first");
    SetPathInLevelIndex(0);
  }
  // Read again, so that a reset index is the one applied. The manager starts the level's current
  // path soon after this call, so it has to be set by now.
  levelData->SetPathAfterSkipSegments(PathInLevelIndex());
}

void LargeLevelsService::CompletePath(BasePathItem& pathItem) {
  // Raised before the manager moves on, so listeners still find the index of the path just
  // completed.
  OnPathCompleted.Raise(pathItem);
  largeLevelManager->OnPathCompleted(*this);
}

void LargeLevelsService::ResetDataBetweenLevels() { OnResetDataBetweenLevels.Raise(); }
void LargeLevelsService::RestartLevelClicked() { largeLevelManager->OnRestartLevelClicked(*this); }

void LargeLevelsService::NextLevelClicked() {
  OnNextLevelClicked.Raise();
  largeLevelManager->OnNextLevelClicked(*this);
}

void LargeLevelsService::LoadLevelNow() {
  // Without a key the manager asks the sequence, and the large list gives no level for an index,
  // so this form ends in a log entry and starts nothing.
  largeLevelManager->LoadLevelNow(*this, true, 0, false, nullptr, std::nullopt);
}

void LargeLevelsService::LoadLevelNow(const std::string& id, std::function<void()> action) {
  currentLargeLevelData = GetLevelByID(id);
  if (!currentLargeLevelData) {
    LogError("there is no large picture to load");
    return;
  }
  // InstantiateLevel does not use the index passed here; play resumes at the stored path through
  // SetLevelData.
  largeLevelManager->LoadLevelNow(*this, true, currentLargeLevelData->CurrentPathIndex(), false,
                                  std::move(action), currentLargeLevelData->Level);
}

void LargeLevelsService::FinisLevelWithDebug() { largeLevelManager->FinishLevelViaDebug(*this); }

void LargeLevelsService::LevelWon() {
  PreLevelWon.Raise();
  OnLevelWon.Raise();
  PostLevelWon.Raise();
  largeLevelManager->OnLevelWon(*this);
  // Stored after the three win events, so their listeners still see the record as it was before
  // this win.
  if (currentLargeLevelData) currentLargeLevelData->SetLevelCompleted();
}

void LargeLevelsService::FinishLevelMode() {
  largeLevelManager->ReleaseNextLevelAsset();
  largeLevelManager->FinishLevel(*this);
}

int LargeLevelsService::GetLevelIndexById(const std::string& id) const {
  const auto& levels = levelsConfigs.levels;
  const auto found =
      std::find_if(levels.begin(), levels.end(), [&id](const auto& level) { return level.ID == id; });
  if (found == levels.end()) {
    LogError("this id not in a range: " + id);
    return 0;
  }
  return static_cast<int>(found - levels.begin());
}

LargeLevelData* LargeLevelsService::GetLevelByID(const std::string& id) {
  // An unknown ID gives index 0, so in a list of A and B a request for C is logged and answered
  // with A. Null means an empty list. The pointer refers into the vector and holds until that
  // reallocates.
  const int index = GetLevelIndexById(id);
  return levelsConfigs.levels.empty() ? nullptr : &levelsConfigs.levels[static_cast<std::size_t>(index)];
}

LargeLevelData& LargeLevelsService::GetLevelByIndex(int index) {
  // The assert is gone when NDEBUG is defined, so keeping the index in range is the caller's duty.
  assert(index >= 0 && index < LevelsCount() && "large picture index outside the list");
  return levelsConfigs.levels[static_cast<std::size_t>(index)];
}

}  // namespace pb
