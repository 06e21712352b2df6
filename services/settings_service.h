#pragma once
// The player's three switches (sound, music, vibration), kept in the preferences store; every change is
// announced with the new state.
#include "platform/events.h"

namespace pb {

class PreferencesStore;
class RemoteConfigsService;

class SettingsService {
 public:
  static constexpr const char* SoundKey = "Sound";
  static constexpr const char* MusicKey = "Music";
  static constexpr const char* VibrationKey = "Vibration";

  SettingsService(RemoteConfigsService& remoteConfigsService, PreferencesStore& preferences);

  // On a first run (no "Music" key yet) the remote configuration decides whether music is on.
  void Initialize();

  // Read from the store at every call: 1 is on, 0 off, any other stored value on; absent is on.
  bool IsSoundOn() const;
  bool IsMusicOn() const;
  bool IsVibroOn() const;
  // Each writes the store at once, then raises its event with the value read back.
  void SetIsSoundOn(bool value);
  void SetIsMusicOn(bool value);
  void SetIsVibroOn(bool value);

  Event<bool> OnVibroStateChanged;
  Event<bool> OnSoundStateChanged;
  Event<bool> OnMusicStateChanged;

 private:
  bool Read(const char* key) const;
  void Write(const char* key, bool value, const Event<bool>& changed);

  RemoteConfigsService& _remoteConfigsService;
  PreferencesStore& _preferences;
};

}  // namespace pb
