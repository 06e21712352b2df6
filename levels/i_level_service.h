/*
 * Combines the state accessors each mode must supply with public events that listeners attach to
 * on the service object itself. Plain notifications have a body that raises the matching event,
 * while operations whose effect depends on the mode are pure virtual. An override of a
 * notification has to raise the event itself or call the base version, or its listeners hear
 * nothing.
 */
#pragma once
// The level-service contract: which level and path are played, the player's progress, and the level
// events the rest of the game listens to. Implemented by the classic and the large level services.
#include <functional>
#include <string>

#include "platform/events.h"

namespace pb {

class BasePathItem;
class LevelData;

class ILevelService {
 public:
  ILevelService() = default;
  // Listeners attach to the events of one particular object, and a copy would have events of its
  // own. Declaring these also leaves the class without move operations.
  ILevelService(const ILevelService&) = delete;
  ILevelService& operator=(const ILevelService&) = delete;
  virtual ~ILevelService() = default;

  // An index counts from 0. In the classic service it is wrapped into the level count, while the
  // shown number starts at 1 and is not wrapped.
  virtual int LevelIndex() const = 0;
  virtual void SetLevelIndex(int value) = 0;
  virtual int LevelShowNumber() const = 0;
  virtual void SetLevelShowNumber(int value) = 0;
  virtual int PathInLevelIndex() const = 0;
  virtual void SetPathInLevelIndex(int value) = 0;
  virtual pb::LevelData* LevelData() const = 0;
  // Null stands for a released level, so callers of the getter must expect null as well.
  virtual void SetLevelData(pb::LevelData* levelData) = 0;
  virtual int PathInLevelCount() const = 0;
  virtual void SetPathInLevelCount(int value) = 0;
  virtual int LevelsCount() const = 0;
  virtual void SetLevelsCount(int value) = 0;
  virtual int Lap() const = 0;
  virtual void SetLap(int value) = 0;
  virtual int SkipStartLevelsNumAfterLap() const = 0;

  // Operations that only raise their events, the same in both modes.
  virtual void LevelPreloaded() { OnLevelPreloaded.Raise(); }
  // The order is part of the contract: work that other start listeners depend on belongs in the
  // earlier event.
  virtual void LevelStarted() {
    OnPreLevelStarted.Raise();
    OnLevelStarted.Raise();
  }
  virtual void StartPath(BasePathItem& pathItem) { OnStartPath.Raise(pathItem); }
  virtual void MostOfAreasCompleted() { OnMostOfAreasCompleted.Raise(); }
  virtual void ShowColorButtons() { OnShowColorButtons.Raise(); }
  virtual void ColoringStageStarted(BasePathItem& pathItem) { OnColoringStageStarted.Raise(pathItem); }
  virtual void PlayingLevelStarted() { OnPlayingLevelStarted.Raise(); }
  // Raises in two steps like LevelStarted. It is separate from LevelWon, which has three events of
  // its own and no default body.
  virtual void FinishLevel() {
    PreLevelFinished.Raise();
    OnLevelFinished.Raise();
  }
  virtual void ResetDataBetweenPath() { OnResetDataBetweenPath.Raise(); }
  virtual void NextStepClicked() { OnNextStepClicked.Raise(); }
  virtual void RestartStageClicked() { OnRestartStageClicked.Raise(); }

  virtual void CompletePath(BasePathItem& pathItem) = 0;
  virtual void ResetDataBetweenLevels() = 0;
  virtual void RestartLevelClicked() = 0;
  virtual void NextLevelClicked() = 0;
  virtual void LoadLevelNow() = 0;
  // A class that overrides just one of the two overloads hides the other from calls made through
  // that class.
  virtual void LoadLevelNow(const std::string& id, std::function<void()> action) = 0;
  virtual void FinisLevelWithDebug() = 0;
  virtual void LevelWon() = 0;
  virtual void FinishLevelMode() = 0;

  Event<> OnLevelPreloaded;
  Event<> OnPreLevelStarted;
  Event<> OnLevelStarted;
  // The item is passed by reference, so a listener that keeps its address must drop it before the
  // item is destroyed.
  Event<BasePathItem&> OnStartPath;
  Event<BasePathItem&> OnPathCompleted;
  Event<> OnMostOfAreasCompleted;
  Event<> OnShowColorButtons;
  Event<BasePathItem&> OnColoringStageStarted;
  Event<> PreLevelWon;
  Event<> OnLevelWon;
  Event<> PostLevelWon;
  Event<> PreLevelFinished;
  Event<> OnLevelFinished;
  Event<> OnResetDataBetweenPath;
  Event<> OnResetDataBetweenLevels;
  Event<> OnNextStepClicked;
  Event<> OnRestartStageClicked;
  Event<> OnNextLevelClicked;
  // The classic service raises this after the new path count is set, and not when the level is
  // released, so listeners get real data.
  Event<pb::LevelData&> OnLevelDataUpdated;
  Event<> OnPlayingLevelStarted;
};

}  // namespace pb
