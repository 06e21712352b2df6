#pragma once
// Haptic taps. Phones give a light impact through the device's motor; the desktop has none, so it writes
// a line to the game's log for each call and counts them (tests read the counts).
#include <functional>
#include <memory>
#include <string_view>

namespace pb {

class Haptics {
 public:
  Haptics() = default;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;
  virtual ~Haptics() = default;

  virtual void LightImpact() = 0;
  // Ends a continuous haptic, if one is running.
  virtual void Stop() = 0;
};

class DesktopHaptics final : public Haptics {
 public:
  using LogLine = std::function<void(std::string_view)>;
  // By default the lines go to standard error as "[info] haptics: ..." (they are not errors).
  DesktopHaptics();
  explicit DesktopHaptics(LogLine log);

  void LightImpact() override;
  void Stop() override;

  int LightImpactCount() const { return _lightImpacts; }
  int StopCount() const { return _stops; }

 private:
  LogLine _log;
  int _lightImpacts = 0;
  int _stops = 0;
  bool _sinceStop = false;  // a light impact came after the last stop
};

// The device's haptics: the browser's vibration motor in the web build, DesktopHaptics on the desktop.
std::unique_ptr<Haptics> OpenDeviceHaptics();

}  // namespace pb
