#pragma once
// A local stand-in for the publisher SDK: a simulated start-up, the remote configuration read from JSON
// layers, and analytics events written as JSON lines.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vantor/localized_strings.h"
#include "platform/vantor/simulated_rewarded_ad.h"
#include "platform/vantor/vantor_config.h"
#include "platform/vantor/vantor_game_config.h"

namespace pb {

struct VantorStandInSettings {
  std::filesystem::path defaultConfigFile{};                // the shipped default JSON; empty = none
  std::optional<std::filesystem::path> remoteConfigFile{};  // --remote-config FILE, layered over the default
  std::vector<std::pair<std::string, std::string>> overrides{};  // --set key=value, layered last, in order
  std::filesystem::path analyticsFile{};  // JSON lines; empty = no file (events stay readable in memory)
  int framesUntilInitialized = 1;         // Update() calls after Init() before IsInitialized() is true
  // Whether consent rules apply to this player; unknown by default, so the game offers no withdrawal.
  std::optional<bool> gdprApplicable{};
  // The publisher's support page; OpenSupportPage appends its argument.
  std::string supportPageUrl = "https://support.pencilbox.example/";
  SimulatedRewardedAdSettings rewarded{};
  // The localised string table and the device language its texts are served in; empty file = no table.
  std::filesystem::path stringsFile{};
  std::string language = "en";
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
  // Records the page opened (support URL + extra) as an event and keeps it in OpenedPages().
  void OpenSupportPage(const std::string& extra);
  const std::vector<std::string>& OpenedPages() const { return _openedPages; }

  // The text of `key` in the device language, "{1}" to "{5}" replaced by the given values; the key
  // itself when the table has no such text.
  std::string LocalizedString(const std::string& key, const std::vector<std::string>& values) const;

  // The simulated rewarded advertisement; its outcome can be changed at any time.
  SimulatedRewardedAd& Rewarded() { return _rewarded; }

  // What Init was given; nullptr before Init.
  const VantorConfig* InitConfig() const { return _initConfig ? &*_initConfig : nullptr; }
  // Every event recorded this run, in order.
  const std::vector<nlohmann::json>& AnalyticsEvents() const { return _analyticsEvents; }

 private:
  void FinishStartUp();
  void RecordEvent(nlohmann::json event);

  VantorStandInSettings _settings;
  VantorGameConfig _gameConfig;
  std::optional<VantorConfig> _initConfig;
  int _framesLeftUntilInitialized = 0;
  bool _initialized = false;
  std::vector<nlohmann::json> _analyticsEvents;
  bool _analyticsWriteFailed = false;
  bool _gdprConsentRevoked = false;
  std::vector<std::string> _openedPages;
  LocalizedStrings _strings;
  SimulatedRewardedAd _rewarded{_settings.rewarded};
};

// Checks one override without applying it anywhere, so a bad --set is refused before the game starts.
// Returns an empty string when valid, else a one-line reason.
std::string CheckGameConfigOverride(std::string_view key, std::string_view value);

}  // namespace pb
