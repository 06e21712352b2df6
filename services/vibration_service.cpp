/*
 * Taps and the continuous flag both depend on the vibration switch, read at each call, so a change
 * applies from the next one.
 */
#include "services/vibration_service.h"

#include "platform/haptics.h"
#include "services/settings_service.h"

namespace pb {

VibrationService::VibrationService(ClassicLevelService& classicLevelService_,
                                   SettingsService& settingsService, Haptics& haptics)
    : classicLevelService(classicLevelService_), _settingsService(settingsService), _haptics(haptics) {}

void VibrationService::StartBorderLineVibro() { LightImpact(); }

void VibrationService::FinishColoringVibro() { LightImpact(); }

void VibrationService::PlayColoringVibro(bool /*isBorder*/, float /*speed*/) {
  // With vibration off the flag keeps its value; only StopVibro clears it.
  if (_settingsService.IsVibroOn()) isContinuousVibroPlaying = true;
}

// Skips the switch, so stopping still works after vibration is turned off mid-hold.
void VibrationService::StopVibro() {
  _haptics.Stop();
  isContinuousVibroPlaying = false;
}

void VibrationService::LightImpact() {
  if (_settingsService.IsVibroOn()) _haptics.LightImpact();
}

}  // namespace pb
