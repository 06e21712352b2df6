#pragma once
// The pencil collection: the authored list, the chosen pencil, which pencils are unlocked, and how full
// the pencil in progress is. Only classic levels advance it.
#include <string>

#include "collection/pencil_configs.h"
#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class PreferencesStore;

class PencilService {
 public:
  static constexpr const char* CurrentPencilIndexKey = "CurrentPencilIndexKey";
  static constexpr const char* PencilInProgressPercentsKey = "PencilInProgressPercentsKey";
  // Followed by the pencil's ID: 1 once the pencil is unlocked.
  static constexpr const char* PencilID = "PencilID";

  // The list must hold at least one pencil (start-up falls back to a plain one).
  PencilService(PencilConfigs pencilConfigs, ClassicLevelService& classicLevelService,
                PreferencesStore& preferences);
  PencilService(const PencilService&) = delete;
  PencilService& operator=(const PencilService&) = delete;

  Event<const PencilData&> OnPencilUpdated;
  Event<> OnPencilInProgressUpdated;
  Event<int> OnPencilInProgressPercentsUpdated;
  Event<> OnPencilInProgressPercentsReset;

  // Unlocks the first pencil and follows the classic levels.
  void Initialize();

  int PencilsCount() const { return static_cast<int>(_pencilConfigs.Pencils.size()); }
  // The stored index wrapped into the list; a negative value is stored as 0.
  int CurrentPencilIndex() const;
  void SetCurrentPencilIndex(int value);
  const PencilData& CurrentPencil() const { return GetPencilByIndex(CurrentPencilIndex()); }
  // Cached at every classic level start; before the first, worked out from the shown level number.
  const PencilData& PencilInProgress() const;
  int PencilInProgressPercents() const;
  // Stores the value, then raises OnPencilInProgressPercentsUpdated with it.
  void SetPencilInProgressPercents(int value);
  bool IsPencilInProgressCompleted() const { return PencilInProgressPercents() >= 100; }
  bool AllPencilsOpened() const;
  bool AllPencilsPassed() const;

  const PencilData& GetPencilByIndex(int index) const;
  bool IsPencilUnlocked(const std::string& id) const;
  // Each of these makes a pencil current, then calls UpdatePencil.
  void SetPencilById(const std::string& pencilID);
  void SetPencilByIndex(int index);
  void SetPencilInProgress();
  void SetNextPencil();
  void SetPreviousPencil();
  // Tells the listeners about the current pencil, then stores it as unlocked.
  void UpdatePencil();
  // An unknown ID is logged and answers 0.
  int GetPencilIndexById(const std::string& id) const;
  // 0 when every pencil is unlocked.
  int GetFirstLockedPencilIndex() const;

 private:
  PencilConfigs _pencilConfigs;
  ClassicLevelService& classicLevelService;
  PreferencesStore& _preferences;
  const PencilData* _pencilInProgress = nullptr;
  int currentLevelShowNumber = 0;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
