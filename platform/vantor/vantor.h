#pragma once
// The publisher SDK as the game calls it: static operations, forwarded to the installed stand-in.
//
// The SDK is static by nature, so this is the one global of the game; it holds nothing but the pointer.
#include <functional>
#include <optional>
#include <string>

#include "platform/vantor/vantor_config.h"
#include "platform/vantor/vantor_game_config.h"

namespace pb {

class VantorStandIn;

class Vantor {
 public:
  // The stand-in that serves every operation; nullptr uninstalls. The caller keeps it alive meanwhile.
  static void Install(VantorStandIn* standIn);

  static void init(const VantorConfig& config);
  static bool isInitialized();
  // The current record; the zero record when no stand-in is installed.
  static VantorGameConfig gameConfig();
  static void trackLevelStarted(int level);
  static void trackLevelCompleted(int level, int score);
  // Whether consent rules apply; unset when unknown (and when no stand-in is installed).
  static std::optional<bool> isGdprApplicable();
  static void revokeGdprConsent();
  static void OpenSupportPage(const std::string& extra);
  // Whether a rewarded advertisement can be shown now (never without a stand-in).
  static bool isRewardedAvailable(const std::string& place);
  // The localised text of `key` in the device language, "{1}" to "{5}" filled from the values given;
  // the key itself without a stand-in or a text.
  static std::string getLocalizedString(const std::string& key, const std::optional<std::string>& val1 = {},
                                        const std::optional<std::string>& val2 = {},
                                        const std::optional<std::string>& val3 = {},
                                        const std::optional<std::string>& val4 = {},
                                        const std::optional<std::string>& val5 = {});
  // Shows a rewarded advertisement; onCloseCallback runs once when it closes, true when the reward was
  // earned.
  static void showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback);
  // Whether an interstitial may be shown now at `place` (never without a stand-in).
  static bool isInterstitialAvailable(const std::string& place, bool countdown);
  // Shows one; the game does not wait for it. onCloseCallback (may be empty) runs when it closes.
  static void showInterstitial(const std::string& place, std::function<void()> onCloseCallback,
                               bool countdown);
  // True when the game should now show its own rating pop-up (never without a stand-in).
  static bool showCustomRateAppPopup(int rate);
  static void showBanner();
  static void hideBanner();
};

}  // namespace pb
