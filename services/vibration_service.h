#pragma once
// Short haptic taps where a border line starts and where a path is completed, while vibration is on.
namespace pb {

class ClassicLevelService;
class Haptics;
class SettingsService;

class VibrationService {
 public:
  VibrationService(ClassicLevelService& classicLevelService, SettingsService& settingsService,
                   Haptics& haptics);

  void StartBorderLineVibro();
  void FinishColoringVibro();
  // Marks the continuous haptic as playing while the player holds; it starts no haptic itself.
  void PlayColoringVibro(bool isBorder, float speed);
  void StopVibro();

  bool IsContinuousVibroPlaying() const { return isContinuousVibroPlaying; }

 private:
  void LightImpact();

  ClassicLevelService& classicLevelService;
  SettingsService& _settingsService;
  Haptics& _haptics;
  bool isContinuousVibroPlaying = false;
};

}  // namespace pb
