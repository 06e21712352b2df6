/*
 * Keeps the chosen pencil, the unlock flags and the progress percentage in the preferences store,
 * and updates the progress as classic levels start and are won. Initialize subscribes the
 * handlers: a level start records the level number and the pencil being filled, and the percentage
 * is worked out from both, then again at the win. SetPencilById and SetPencilByIndex store an
 * index and finish in UpdatePencil. The cached pencil in progress points into _pencilConfigs, so
 * that list must stay unchanged while the service lives.
 */
#include "collection/pencil_service.h"

#include <algorithm>
#include <cassert>

#include "collection/pencil_service_tools.h"
#include "levels/classic_level_service.h"
#include "platform/error_log.h"
#include "platform/preferences_store.h"

namespace pb {

namespace {
std::string UnlockKey(const std::string& id) { return PencilService::PencilID + id; }
}  // namespace

PencilService::PencilService(PencilConfigs pencilConfigs, ClassicLevelService& classicLevelServiceRef,
                             PreferencesStore& preferences)
    : _pencilConfigs(std::move(pencilConfigs)),
      classicLevelService(classicLevelServiceRef),
      _preferences(preferences) {
  // CurrentPencilIndex takes a remainder by the count and Initialize reads front(), so neither
  // works on an empty list.
  assert(!_pencilConfigs.Pencils.empty() && "the pencil service needs at least one pencil");
}

void PencilService::Initialize() {
  _preferences.SetInt(UnlockKey(_pencilConfigs.Pencils.front().ID), 1);
  // The third handler on this event reads what the first two set, so it needs them to run before
  // it.
  _subscriptions += classicLevelService.OnLevelStarted.Subscribe(
      [this] { currentLevelShowNumber = classicLevelService.LevelShowNumber(); });
  _subscriptions += classicLevelService.OnLevelStarted.Subscribe([this] {
    _pencilInProgress =
        &PencilServiceTools::GetPencilInProgress(_pencilConfigs, classicLevelService.LevelShowNumber());
  });
  // The state the previous win left: the progress window compares it with this level's win.
  _subscriptions += classicLevelService.OnLevelStarted.Subscribe([this] {
    // With OpenLevels 0, 4 and 10, starting level 3 stores 50 (2 of levels 1 to 4) and winning it
    // stores 75. Starting level 5 stores 0, because level 4's range ends before the new pencil's
    // OpenLevel, 10.
    SetPencilInProgressPercents(PencilServiceTools::CalculateInProgressPercents(
        currentLevelShowNumber - 1, PencilInProgress(), _pencilConfigs));
  });
  _subscriptions += classicLevelService.OnLevelWon.Subscribe([this] {
    SetPencilInProgressPercents(PencilServiceTools::CalculateInProgressPercents(
        currentLevelShowNumber, PencilInProgress(), _pencilConfigs));
  });
}

int PencilService::CurrentPencilIndex() const {
  // Only a damaged store holds a negative index: read it as the first pencil.
  return std::max(_preferences.GetInt(CurrentPencilIndexKey, 0), 0) % PencilsCount();
}

void PencilService::SetCurrentPencilIndex(int value) {
  _preferences.SetInt(CurrentPencilIndexKey, std::max(value, 0));
}

const PencilData& PencilService::PencilInProgress() const {
  if (_pencilInProgress) return *_pencilInProgress;
  return PencilServiceTools::GetPencilInProgress(_pencilConfigs, classicLevelService.LevelShowNumber());
}

int PencilService::PencilInProgressPercents() const {
  return _preferences.GetInt(PencilInProgressPercentsKey, 0);
}

void PencilService::SetPencilInProgressPercents(int value) {
  _preferences.SetInt(PencilInProgressPercentsKey, value);
  OnPencilInProgressPercentsUpdated.Raise(PencilInProgressPercents());
}

bool PencilService::AllPencilsOpened() const {
  return std::all_of(_pencilConfigs.Pencils.begin(), _pencilConfigs.Pencils.end(),
                     [this](const PencilData& pencil) { return IsPencilUnlocked(pencil.ID); });
}

bool PencilService::AllPencilsPassed() const {
  // Testing the last pencil alone relies on OpenLevel growing along the list. Before the first
  // level start the number is 0, so the answer is false.
  return _pencilConfigs.Pencils.back().OpenLevel < currentLevelShowNumber;
}

const PencilData& PencilService::GetPencilByIndex(int index) const {
  assert(index >= 0 && index < PencilsCount() && "pencil index out of the list");
  return _pencilConfigs.Pencils[static_cast<std::size_t>(index)];
}

bool PencilService::IsPencilUnlocked(const std::string& id) const {
  return _preferences.GetInt(UnlockKey(id), 0) != 0;
}

void PencilService::SetPencilById(const std::string& pencilID) {
  SetCurrentPencilIndex(GetPencilIndexById(pencilID));
  UpdatePencil();
}

void PencilService::SetPencilByIndex(int index) {
  SetCurrentPencilIndex(index);
  UpdatePencil();
}

void PencilService::SetPencilInProgress() { SetPencilById(PencilInProgress().ID); }

// From the last of 5 pencils this stores 5, which CurrentPencilIndex reads back as 0, so the
// choice wraps to the first.
void PencilService::SetNextPencil() { SetPencilByIndex(CurrentPencilIndex() + 1); }

void PencilService::SetPreviousPencil() { SetPencilByIndex(CurrentPencilIndex() - 1); }

void PencilService::UpdatePencil() {
  const PencilData& current = CurrentPencil();
  // Raised before the unlock is stored, so a listener can still find a newly chosen pencil locked.
  OnPencilUpdated.Raise(current);
  _preferences.SetInt(UnlockKey(current.ID), 1);
}

int PencilService::GetPencilIndexById(const std::string& id) const {
  const auto& pencils = _pencilConfigs.Pencils;
  const auto found = std::find_if(pencils.begin(), pencils.end(),
                                  [&id](const PencilData& pencil) { return pencil.ID == id; });
  if (found == pencils.end()) {
    // SetPencilById passes the 0 on, so an unknown ID selects the first pencil.
    LogError("this id not in a range: " + id);
    return 0;
  }
  return static_cast<int>(found - pencils.begin());
}

int PencilService::GetFirstLockedPencilIndex() const {
  for (int index = 0; index < PencilsCount(); ++index)
    if (!IsPencilUnlocked(GetPencilByIndex(index).ID)) return index;
  // Initialize unlocks the first pencil, so after it 0 stands for no locked pencil.
  return 0;
}

}  // namespace pb
