#pragma once
// A local stand-in for the publisher SDK: a simulated start-up, the remote configuration read from JSON
// layers, analytics events written as JSON lines, simulated rewarded and interstitial advertisements and
// a banner, the rating prompt's decision, and the support page opened through the platform.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/vantor/localized_strings.h"
#include "platform/vantor/simulated_ad.h"
#include "platform/vantor/simulated_rewarded_ad.h"  // the rewarded names many callers use
#include "platform/vantor/vantor_config.h"
#include "platform/vantor/vantor_game_config.h"

namespace pb {

class ExternalPages;
struct FrameTime;

struct VantorStandInSettings {
  std::filesystem::path defaultConfigFile{};                // the shipped default JSON; empty = none
  std::optional<std::filesystem::path> remoteConfigFile{};  // --remote-config FILE, layered over the default
  std::vector<std::pair<std::string, std::string>> overrides{};  // --set key=value, layered last, in order
  std::filesystem::path analyticsFile{};  // JSON lines; empty = no file (events stay readable in memory)
  int framesUntilInitialized = 1;         // Update() calls after Init() before IsInitialized() is true
  // Whether consent rules apply to this player; unknown by default, so the game offers no withdrawal.
  std::optional<bool> gdprApplicable{};
  // The publisher's support page (a build setting); OpenSupportPage appends its argument.
  std::string supportPageUrl{};
  SimulatedAdSettings rewarded{};
  SimulatedAdSettings interstitial{};
  // Seconds of real time after an interstitial closes before the next may show (with a clock in use).
  double interstitialPacingSeconds = 0;
  // The localised string table and the device language its texts are served in; empty file = no table.
  std::filesystem::path stringsFile{};
  std::string language = "en";
  // Whether the SDK lets the game show its own rating pop-up when asked.
  bool customRateAppPopupAllowed = true;
  // The banner is down until the game (or a tester) shows it, so it covers nothing of a plain run.
  bool bannerShownAtStart = false;
};

class VantorStandIn {
 public:
  // Loads the configuration layers at once; a bad layer or field is logged and skipped.
  explicit VantorStandIn(VantorStandInSettings settings);
  VantorStandIn(const VantorStandIn&) = delete;
  VantorStandIn& operator=(const VantorStandIn&) = delete;

  // Remembers the configuration and starts the simulated start-up. Called once.
  void Init(const VantorConfig& config);
  bool IsInitialized() const { return _initialized; }
  // Once per frame, by the app's frame loop.
  void Update();

  const VantorGameConfig& GameConfig() const { return _gameConfig; }

  void TrackLevelStarted(int level);
  void TrackLevelCompleted(int level, int score);

  std::optional<bool> IsGdprApplicable() const { return _settings.gdprApplicable; }
  // Withdraws consent and records the event.
  void RevokeGdprConsent();
  bool IsGdprConsentRevoked() const { return _gdprConsentRevoked; }
  // Opens the support URL + extra through the external pages, when given, records it as an event and
  // keeps it in OpenedPages().
  void OpenSupportPage(const std::string& extra);
  const std::vector<std::string>& OpenedPages() const { return _openedPages; }
  // Where OpenSupportPage opens pages; nullptr (the default) only records them. Must outlive the stand-in
  // or be replaced first.
  void SetExternalPages(ExternalPages* pages) { _externalPages = pages; }

  // The text of `key` in the device language, "{1}" to "{5}" replaced by the given values; the key
  // itself when the table has no such text.
  std::string LocalizedString(const std::string& key, const std::vector<std::string>& values) const;

  // The engine's clock, read by the advertisements made available at a time. Must outlive the stand-in.
  void UseClock(const FrameTime& time);

  // The simulated advertisements; their outcome and availability can be changed at any time.
  SimulatedAd& Rewarded() { return _rewarded; }
  SimulatedAd& Interstitial() { return _interstitial; }

  bool IsRewardedAvailable(const std::string& place) const;
  // A rewarded advertisement the player asked for replaces an interstitial on screen.
  void ShowRewarded(const std::string& place, SimulatedAd::CloseCallback onClose);
  // Never while a rewarded advertisement is on screen.
  bool IsInterstitialAvailable(const std::string& place) const;
  void ShowInterstitial(const std::string& place, std::function<void()> onClose);

  // Records the request; true when the settings allow the game's own pop-up.
  bool ShowCustomRateAppPopup(int rate);

  void ShowBanner();
  void HideBanner();
  bool IsBannerShown() const { return _bannerShown; }
  // Raised when the banner comes up or goes down.
  Event<> OnBannerChanged;

  // What Init was given; nullptr before Init.
  const VantorConfig* InitConfig() const { return _initConfig ? &*_initConfig : nullptr; }
  // Every event recorded this run, in order.
  const std::vector<nlohmann::json>& AnalyticsEvents() const { return _analyticsEvents; }

 private:
  void FinishStartUp();
  void RecordEvent(nlohmann::json event);
  void RecordShown(const char* kind, const std::string& place);
  void SetBannerShown(bool shown);

  VantorStandInSettings _settings;
  VantorGameConfig _gameConfig;
  std::optional<VantorConfig> _initConfig;
  int _framesLeftUntilInitialized = 0;
  bool _initialized = false;
  std::vector<nlohmann::json> _analyticsEvents;
  bool _analyticsWriteFailed = false;
  bool _gdprConsentRevoked = false;
  std::vector<std::string> _openedPages;
  ExternalPages* _externalPages = nullptr;
  LocalizedStrings _strings;
  SimulatedAd _rewarded{_settings.rewarded, AdKind::rewarded};
  SimulatedAd _interstitial{_settings.interstitial, AdKind::interstitial};
  bool _bannerShown = _settings.bannerShownAtStart;
  const FrameTime* _clock = nullptr;  // the engine's time, once UseClock has been called
};

// Checks one override without applying it anywhere, so a bad --set is refused before the game starts.
// Returns an empty string when valid, else a one-line reason.
std::string CheckGameConfigOverride(std::string_view key, std::string_view value);

}  // namespace pb
