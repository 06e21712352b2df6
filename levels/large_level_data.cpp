#include "levels/large_level_data.h"

#include "platform/preferences_store.h"

namespace pb {

LargeLevelData::LargeLevelData(PreferencesStore& preferences, std::string id, std::string level,
                               int openLevel, bool forReward, Image defaultIconInGallery)
    : ForReward(forReward),
      ID(std::move(id)),
      OpenLevel(openLevel),
      DefaultIconInGallery(std::move(defaultIconInGallery)),
      Level(std::move(level)),
      _preferences(&preferences) {}

int LargeLevelData::Stored(const char* suffix) const { return _preferences->GetInt(ID + suffix, 0); }
void LargeLevelData::Store(const char* suffix, int value) { _preferences->SetInt(ID + suffix, value); }

bool LargeLevelData::IsItemNew() const { return Stored("LargeLevelJustOpened") == 0 && OpenLevel > 1; }
bool LargeLevelData::IsLevelUnlocked() const { return Stored("LargeLevelUnlocked") != 0 || !ForReward; }
bool LargeLevelData::IsLevelCompleted() const { return Stored("LargeLevelCompleted") != 0; }
bool LargeLevelData::IsLevelPresented() const { return Stored("LargeLevelPresented") != 0; }
int LargeLevelData::CurrentPathIndex() const { return Stored("LargeLevelIndex"); }

void LargeLevelData::SetLevelCompleted() { Store("LargeLevelCompleted", 1); }
void LargeLevelData::SetLevelUnlocked() { Store("LargeLevelUnlocked", 1); }
void LargeLevelData::SetPathIndex(int index) { Store("LargeLevelIndex", index); }
void LargeLevelData::SetLevelAsPresented() { Store("LargeLevelPresented", 1); }
void LargeLevelData::SetItemAsShowed() { Store("LargeLevelJustOpened", 1); }

}  // namespace pb
