// Haptics in the browser: the phone's vibration motor through navigator.vibrate, where the browser has it
// (most Android browsers); elsewhere the taps are silently lost, as on a phone without a motor.
#include <memory>

#include "platform/haptics.h"
#include "platform/web/browser_page.h"

namespace pb {
namespace {

// A light impact is a tap felt, not a buzz heard.
constexpr int kLightImpactMs = 10;

class BrowserHaptics final : public Haptics {
 public:
  void LightImpact() override {
    web::Vibrate(kLightImpactMs);
    _sinceStop = true;
  }
  // The game stops the haptics on every frame without a finger: only a stop that ends something reaches
  // the motor.
  void Stop() override {
    if (_sinceStop) web::Vibrate(0);
    _sinceStop = false;
  }

 private:
  bool _sinceStop = false;
};

}  // namespace

std::unique_ptr<Haptics> OpenDeviceHaptics() { return std::make_unique<BrowserHaptics>(); }

}  // namespace pb
