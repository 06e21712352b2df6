#include "platform/vantor/vantor.h"

#include <cassert>
#include <utility>
#include <vector>

#include "platform/vantor/vantor_stand_in.h"

namespace pb {
namespace {

// Null until Install runs and again after Install(nullptr), so each operation tests it before use.
VantorStandIn* installedStandIn = nullptr;

}  // namespace

void Vantor::Install(VantorStandIn* standIn) { installedStandIn = standIn; }

void Vantor::init(const VantorConfig& config) {
  assert(installedStandIn != nullptr && "install the SDK stand-in before Vantor::init");
  if (installedStandIn != nullptr) installedStandIn->Init(config);
}

bool Vantor::isInitialized() { return installedStandIn != nullptr && installedStandIn->IsInitialized(); }

VantorGameConfig Vantor::gameConfig() {
  return installedStandIn != nullptr ? installedStandIn->GameConfig() : VantorGameConfig{};
}

void Vantor::trackLevelStarted(int level) {
  if (installedStandIn != nullptr) installedStandIn->TrackLevelStarted(level);
}

void Vantor::trackLevelCompleted(int level, int score) {
  if (installedStandIn != nullptr) installedStandIn->TrackLevelCompleted(level, score);
}

std::optional<bool> Vantor::isGdprApplicable() {
  // Unset is an answer apart from false: callers must not read it as "does not apply".
  return installedStandIn != nullptr ? installedStandIn->IsGdprApplicable() : std::nullopt;
}

void Vantor::revokeGdprConsent() {
  if (installedStandIn != nullptr) installedStandIn->RevokeGdprConsent();
}

void Vantor::OpenSupportPage(const std::string& extra) {
  if (installedStandIn != nullptr) installedStandIn->OpenSupportPage(extra);
}

bool Vantor::isRewardedAvailable(const std::string& place) {
  return installedStandIn != nullptr && installedStandIn->IsRewardedAvailable(place);
}

std::string Vantor::getLocalizedString(const std::string& key, const std::optional<std::string>& val1,
                                       const std::optional<std::string>& val2,
                                       const std::optional<std::string>& val3,
                                       const std::optional<std::string>& val4,
                                       const std::optional<std::string>& val5) {
  if (installedStandIn == nullptr) return key;
  // The values fill the placeholders in order; the first absent one ends them.
  std::vector<std::string> values;
  // Pointers to the parameters avoid copying five optional strings just to walk them in order.
  for (const auto* value : {&val1, &val2, &val3, &val4, &val5}) {
    // With val1 and val3 given but not val2, only val1 is passed on, so a value never slides into
    // the place of an earlier placeholder.
    if (!value->has_value()) break;
    values.push_back(**value);
  }
  return installedStandIn->LocalizedString(key, values);
}

void Vantor::showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback) {
  if (installedStandIn != nullptr)
    installedStandIn->ShowRewarded(place, std::move(onCloseCallback));
  else if (onCloseCallback)
    onCloseCallback(false);
}

// The stand-in shows no countdown before an interstitial, so `countdown` changes nothing.
bool Vantor::isInterstitialAvailable(const std::string& place, bool /*countdown*/) {
  return installedStandIn != nullptr && installedStandIn->IsInterstitialAvailable(place);
}

void Vantor::showInterstitial(const std::string& place, std::function<void()> onCloseCallback,
                              bool /*countdown*/) {
  // The callback carries no result, as an interstitial has no reward to report. It may be empty,
  // and calling an empty std::function throws, hence the test.
  if (installedStandIn != nullptr)
    installedStandIn->ShowInterstitial(place, std::move(onCloseCallback));
  else if (onCloseCallback)
    onCloseCallback();
}

bool Vantor::showCustomRateAppPopup(int rate) {
  return installedStandIn != nullptr && installedStandIn->ShowCustomRateAppPopup(rate);
}

void Vantor::showBanner() {
  if (installedStandIn != nullptr) installedStandIn->ShowBanner();
}

void Vantor::hideBanner() {
  if (installedStandIn != nullptr) installedStandIn->HideBanner();
}

}  // namespace pb
