/*
 * Loads the game configuration and the string table in the constructor, then imitates the SDK's
 * run-time services. Init stores the game's callbacks and starts a countdown that Update runs down
 * once per frame until FinishStartUp notifies the game. The two advertisements share the screen,
 * so each show method checks or closes the other before it starts. Tracking, consent, support
 * page, rating, banner and advertisement calls all end in RecordEvent, which appends to the
 * analytics file, when one is set, and keeps the event in memory.
 */
#include "platform/vantor/vantor_stand_in.h"

#include <cassert>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/error_log.h"
#include "platform/external_pages.h"
#include "platform/files.h"
#include "platform/frame_time.h"

namespace pb {
namespace {

// Reads and layers one configuration file; a file that is missing, unreadable or not JSON is skipped.
void ApplyGameConfigFile(VantorGameConfig& config, const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code error;
  // The error_code overload reports a problem through the status instead of throwing, so a path
  // whose status cannot be determined also ends in the branch below.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    LogError("Remote configuration file not found: " + name + "; skipped");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in.is_open() && !std::filesystem::is_directory(status)) text << in.rdbuf();
  if (!in.is_open() || std::filesystem::is_directory(status) || in.bad()) {
    LogError("Remote configuration file unreadable: " + name + "; skipped");
    return;
  }
  // With exceptions off, bad input gives a discarded value. An empty file takes that route too, as
  // empty text is not JSON.
  const nlohmann::json layer = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (layer.is_discarded()) {
    LogError("Remote configuration file is not valid JSON: " + name + "; skipped");
    return;
  }
  ApplyGameConfigLayer(config, layer, name);
}

// Appends one line and flushes it, creating the folder when missing. False when it could not be written.
bool AppendLine(const std::filesystem::path& file, const std::string& line) {
  std::error_code error;
  // The error is not examined here: if the folder could not be made, opening the file fails and
  // the result below says so.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << line << '\n';
  // Flushing before the stream is tested lets a failed write show in the result; otherwise the
  // buffered line would go out in the destructor, after the answer was given.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

// _settings must stay declared before _rewarded, _interstitial and _bannerShown, whose default
// initialisers read it.
VantorStandIn::VantorStandIn(VantorStandInSettings settings) : _settings(std::move(settings)) {
  // Update counts down and compares with zero, so a negative count would move away from it and
  // start-up would not finish.
  assert(_settings.framesUntilInitialized >= 0 && "framesUntilInitialized must not be negative");
  // The order of the three sources is their precedence. With gameplay_gameMode 1 in the default
  // file, 2 in the remote file and an override of 3, the field ends as 3; an override of "x" is
  // logged and leaves 2.
  if (!_settings.defaultConfigFile.empty()) ApplyGameConfigFile(_gameConfig, _settings.defaultConfigFile);
  if (_settings.remoteConfigFile) ApplyGameConfigFile(_gameConfig, *_settings.remoteConfigFile);
  for (const auto& [key, value] : _settings.overrides) {
    const std::string fault = ApplyGameConfigOverride(_gameConfig, key, value);
    if (!fault.empty()) {
      LogError("Remote configuration override " + key + "=" + value + ": " + fault + "; skipped");
    }
  }
  if (!_settings.stringsFile.empty()) {
    const auto table = files::ReadWholeFile(_settings.stringsFile);
    if (table)
      _strings = LoadLocalizedStrings(*table, _settings.stringsFile.filename().string());
    else
      LogError("Localised strings " + _settings.stringsFile.string() + ": cannot be read; labels show keys");
  }
}

std::string VantorStandIn::LocalizedString(const std::string& key,
                                           const std::vector<std::string>& values) const {
  std::string text = _strings.Find(key, _settings.language);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i + 1) + "}";
    // Placeholders count from one, so "{1}" takes values[0]. The search resumes behind the
    // inserted text, since a value that itself contains "{1}" would otherwise be replaced
    // endlessly. A placeholder without a value stays in the text.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + values[i].size()))
      text.replace(at, placeholder.size(), values[i]);
  }
  return text;
}

void VantorStandIn::Init(const VantorConfig& config) {
  assert(!_initConfig && "the SDK is initialised once per run");
  _initConfig = config;
  _framesLeftUntilInitialized = _settings.framesUntilInitialized;
  // With a count of zero, remoteConfigUpdated runs inside Init, before it returns. With a count of
  // one, it runs in the next Update.
  if (_framesLeftUntilInitialized == 0) FinishStartUp();
}

void VantorStandIn::Update() {
  _rewarded.Update();
  _interstitial.Update();
  // Stops the countdown before Init and after it has finished, so FinishStartUp runs once.
  if (!_initConfig || _initialized) return;
  if (--_framesLeftUntilInitialized == 0) FinishStartUp();
}

void VantorStandIn::FinishStartUp() {
  // Set before the callback so that IsInitialized() is already true for code the callback runs.
  _initialized = true;
  // The configuration was loaded up front; telling the game now mirrors a download finishing at start-up.
  if (_initConfig->remoteConfigUpdated) _initConfig->remoteConfigUpdated();
}

void VantorStandIn::TrackLevelStarted(int level) {
  RecordEvent({{"event", "level_started"}, {"level", level}});
}

void VantorStandIn::TrackLevelCompleted(int level, int score) {
  RecordEvent({{"event", "level_completed"}, {"level", level}, {"score", score}});
}

void VantorStandIn::RevokeGdprConsent() {
  _gdprConsentRevoked = true;
  RecordEvent({{"event", "gdpr_consent_revoked"}});
}

void VantorStandIn::OpenSupportPage(const std::string& extra) {
  // Plain concatenation: `extra` has to bring its own separator. The address is kept and recorded
  // before it is opened, so a refused one appears in both lists as well.
  _openedPages.push_back(_settings.supportPageUrl + extra);
  RecordEvent({{"event", "support_page_opened"}, {"url", _openedPages.back()}});
  // The external pages refuse (and log) an address they do not allow.
  if (_externalPages != nullptr) _externalPages->Open(_openedPages.back());
}

void VantorStandIn::UseClock(const FrameTime& time) {
  _clock = &time;
  // Captures the reference, not the current value, so each call reads the time of that moment.
  const SimulatedAd::Clock clock = [&time] { return time.realtimeSinceStartup; };
  _rewarded.SetClock(clock);
  _interstitial.SetClock(clock);
}

bool VantorStandIn::IsRewardedAvailable(const std::string& /*place*/) const {
  return _rewarded.IsAvailable();
}

void VantorStandIn::ShowRewarded(const std::string& place, SimulatedAd::CloseCallback onClose) {
  if (!_rewarded.IsAvailable()) {
    // The callback runs at once with false, so a caller waiting for the advertisement to close is
    // not left hanging.
    if (onClose) onClose(false);
    return;
  }
  _interstitial.Close();
  RecordShown("rewarded", place);
  _rewarded.Show(place, [this, place, onClose = std::move(onClose)](bool rewarded) {
    RecordEvent({{"event", "ad_closed"}, {"kind", "rewarded"}, {"placement", place}, {"rewarded", rewarded}});
    if (onClose) onClose(rewarded);
  });
}

bool VantorStandIn::IsInterstitialAvailable(const std::string& /*place*/) const {
  return _interstitial.IsAvailable() && !_rewarded.IsShowing();
}

void VantorStandIn::ShowInterstitial(const std::string& place, std::function<void()> onClose) {
  if (!IsInterstitialAvailable(place)) {
    if (onClose) onClose();
    return;
  }
  RecordShown("interstitial", place);
  _interstitial.Show(place, [this, place, onClose = std::move(onClose)](bool watchedToEnd) {
    RecordEvent({{"event", "ad_closed"},
                 {"kind", "interstitial"},
                 {"placement", place},
                 {"watchedToEnd", watchedToEnd}});
    // Like a real network, the next interstitial comes only after a pause.
    if (_clock != nullptr && _settings.interstitialPacingSeconds > 0)
      _interstitial.SetAvailableFrom(_clock->realtimeSinceStartup + _settings.interstitialPacingSeconds);
    // Runs after the pause is set, so a new request made inside onClose already meets it: closing
    // at 120 s with a pacing of 30 makes the next interstitial available from 150 s. The game is
    // not told whether the advertisement was watched to its end.
    if (onClose) onClose();
  });
}

void VantorStandIn::RecordShown(const char* kind, const std::string& place) {
  RecordEvent({{"event", "ad_shown"}, {"kind", kind}, {"placement", place}});
}

bool VantorStandIn::ShowCustomRateAppPopup(int rate) {
  RecordEvent(
      {{"event", "custom_rate_app_popup"}, {"rate", rate}, {"allowed", _settings.customRateAppPopupAllowed}});
  return _settings.customRateAppPopupAllowed;
}

void VantorStandIn::ShowBanner() { SetBannerShown(true); }

void VantorStandIn::HideBanner() { SetBannerShown(false); }

void VantorStandIn::SetBannerShown(bool shown) {
  // Repeated requests neither record an event nor raise OnBannerChanged. The new state is stored
  // before raising, so handlers read the current value.
  if (shown == _bannerShown) return;
  _bannerShown = shown;
  RecordEvent({{"event", shown ? "banner_shown" : "banner_hidden"}});
  OnBannerChanged.Raise();
}

void VantorStandIn::RecordEvent(nlohmann::json event) {
  // The append comes before the failure flag in the condition, so each event is still tried after
  // an earlier failure; the flag only limits the message to one per run.
  if (!_settings.analyticsFile.empty() && !AppendLine(_settings.analyticsFile, event.dump()) &&
      !_analyticsWriteFailed) {
    _analyticsWriteFailed = true;
    LogError("Analytics events cannot be written to " + _settings.analyticsFile.string() +
             "; they are kept in memory only");
  }
  _analyticsEvents.push_back(std::move(event));
}

std::string CheckGameConfigOverride(std::string_view key, std::string_view value) {
  VantorGameConfig scratch;
  return ApplyGameConfigOverride(scratch, key, value);
}

}  // namespace pb
