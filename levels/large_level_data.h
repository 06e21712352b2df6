#pragma once
// One big picture of the large mode: its authored record and its progress in the preferences store,
// under keys made of the picture's ID.
#include <string>

namespace pb {

class PreferencesStore;

class LargeLevelData {
 public:
  LargeLevelData(PreferencesStore& preferences, std::string id, std::string level, int openLevel,
                 bool forReward);

  bool ForReward;
  std::string ID;
  int OpenLevel;
  std::string Level;  // asset key of the picture's level

  bool IsLevelAvailable(int levelShowNumber) const { return levelShowNumber >= OpenLevel; }
  bool IsItemNew() const;
  bool IsLevelUnlocked() const;
  bool IsLevelCompleted() const;
  bool IsLevelPresented() const;
  int CurrentPathIndex() const;

  void SetLevelCompleted();
  void SetLevelUnlocked();
  void SetPathIndex(int index);
  void SetLevelAsPresented();
  void SetItemAsShowed();

 private:
  int Stored(const char* suffix) const;
  void Store(const char* suffix, int value);
  PreferencesStore* _preferences;
};

}  // namespace pb
