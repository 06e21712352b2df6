/*
 * Keeps the switches as integers in the preferences store, with no copy here, so getters and
 * setters meet only in Read and Write.
 */
#include "services/settings_service.h"

#include "app/remote_configs_service.h"
#include "platform/preferences_store.h"

namespace pb {

SettingsService::SettingsService(RemoteConfigsService& remoteConfigsService, PreferencesStore& preferences)
    : _remoteConfigsService(remoteConfigsService), _preferences(preferences) {}

void SettingsService::Initialize() {
  // Writing the key makes the remote value decide the first run only; the player's choice stands after.
  if (!_preferences.HasKey(MusicKey)) SetIsMusicOn(_remoteConfigsService.MusicState());
}

bool SettingsService::IsSoundOn() const { return Read(SoundKey); }
bool SettingsService::IsMusicOn() const { return Read(MusicKey); }
bool SettingsService::IsVibroOn() const { return Read(VibrationKey); }

void SettingsService::SetIsSoundOn(bool value) { Write(SoundKey, value, OnSoundStateChanged); }
void SettingsService::SetIsMusicOn(bool value) { Write(MusicKey, value, OnMusicStateChanged); }
void SettingsService::SetIsVibroOn(bool value) { Write(VibrationKey, value, OnVibroStateChanged); }

// The default of 1 makes an absent key look the same as a stored 1, which is why Initialize asks
// HasKey instead.
bool SettingsService::Read(const char* key) const { return _preferences.GetInt(key, 1) != 0; }

void SettingsService::Write(const char* key, bool value, const Event<bool>& changed) {
  _preferences.SetInt(key, value ? 1 : 0);
  // Raised after the store is written, so a listener calling the getter sees the new state;
  // setting an unchanged value raises it too.
  changed.Raise(Read(key));
}

}  // namespace pb
