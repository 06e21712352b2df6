#pragma once
// The start-up configuration handed to the publisher SDK by Vantor::init.
#include <cstdint>
#include <functional>
#include <string>

namespace pb {

// The language the SDK should use instead of the device's; the game never overrides it.
enum class VantorLanguage : std::int32_t { English = 0 };

struct VantorConfig {
  std::string appKey;
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  bool attributionConfigUpdate = false;
  std::function<void()> remoteConfigUpdated;                          // the configuration record is ready
  std::function<void(const std::string&)> notificationTokenReceived;  // a push token arrived
  VantorLanguage overrideSystemLanguage = VantorLanguage::English;
  std::int32_t overrideAnalyticSegment = -1;
  bool disableAutoBanner = false;
  bool disableAutoBannerTimeouts = false;
  bool customNotificationRequest = false;
  bool useCustomGdprConsentPopup = false;
};

}  // namespace pb
