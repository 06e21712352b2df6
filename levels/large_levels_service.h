#pragma once
// The level service of the large mode: big pictures chosen by identifier, coloured path by path, with
// their progress stored per picture.
#include <filesystem>
#include <memory>

#include "levels/i_level_service.h"
#include "levels/screenshot_type.h"
#include "platform/math.h"

namespace pb {

class Container;
class Directories;
class LargeLevelData;
class LargeLevelManager;
class LargeLevelsConfigs;
class RemoteConfigsService;

class LargeLevelsService : public ILevelService {
 public:
  LargeLevelsService(LargeLevelsConfigs& levelsConfigs, Container& container,
                     RemoteConfigsService& configsService);
  ~LargeLevelsService() override;

  void Initialize();

  int LevelIndex() const override { return _levelIndex; }
  void SetLevelIndex(int value) override { _levelIndex = value; }
  int LevelShowNumber() const override { return _levelShowNumber; }
  void SetLevelShowNumber(int value) override { _levelShowNumber = value; }
  int PathInLevelIndex() const override;
  void SetPathInLevelIndex(int value) override;
  pb::LevelData* LevelData() const override { return _levelData; }
  void SetLevelData(pb::LevelData* levelData) override;
  int PathInLevelCount() const override { return _pathInLevelCount; }
  void SetPathInLevelCount(int value) override { _pathInLevelCount = value; }
  int LevelsCount() const override;
  void SetLevelsCount(int) override {}
  int Lap() const override { return _lap; }
  void SetLap(int value) override { _lap = value; }
  int SkipStartLevelsNumAfterLap() const override { return 0; }

  void CompletePath(BasePathItem& pathItem) override;
  void ResetDataBetweenLevels() override;
  void RestartLevelClicked() override;
  void NextLevelClicked() override;
  void LoadLevelNow() override;
  void LoadLevelNow(const std::string& id, std::function<void()> action) override;
  void FinisLevelWithDebug() override;
  void LevelWon() override;
  void FinishLevelMode() override;

  // Photographs the picture as it stands for the gallery: in progress, and completed when it is.
  void MakeLevelScreenshot();
  // Asks the screenshot maker for a picture: file, level root position, kind.
  Event<const std::filesystem::path&, Vec3, ScreenshotType> OnScreenshotRequested;

  int GetLevelIndexById(const std::string& id) const;
  LargeLevelData* GetLevelByID(const std::string& id);
  LargeLevelData& GetLevelByIndex(int index);
  LargeLevelData* CurrentLargeLevelData() const { return currentLargeLevelData; }

 private:
  LargeLevelsConfigs& levelsConfigs;
  Container& _container;
  RemoteConfigsService& configsService;
  std::unique_ptr<LargeLevelManager> largeLevelManager;
  Directories* _directories = nullptr;
  LargeLevelData* currentLargeLevelData = nullptr;
  pb::LevelData* _levelData = nullptr;
  int _levelIndex = 0;
  int _levelShowNumber = 0;
  int _pathInLevelCount = 0;
  int _lap = 0;
};

}  // namespace pb
