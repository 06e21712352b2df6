/*
 * Runs a simulated advertisement as a countdown of frames: Show starts it, Update counts it down,
 * and both Update and Close end it through Finish. A positive _framesLeft is what marks it as
 * showing.
 */
#include "platform/vantor/simulated_ad.h"

#include <cassert>
#include <utility>

namespace pb {

void SimulatedAd::SetAvailableFrom(double realTime) {
  assert(_clock && "give the advertisement a clock before making it available at a time");
  _availableFrom = realTime;
}

bool SimulatedAd::IsAvailable() const {
  if (_settings.outcome == AdOutcome::unavailable || IsShowing()) return false;
  // With no start time set it is available at once; a start time without a clock counts as
  // unavailable.
  return !_availableFrom || (_clock && _clock() >= *_availableFrom);
}

void SimulatedAd::Show(const std::string& placement, CloseCallback onClose) {
  if (!IsAvailable()) {
    if (onClose) onClose(false);
    return;
  }
  _shown.push_back(placement);
  _onClose = std::move(onClose);
  // At least one frame, because 0 would mean that nothing is showing and Update would never close
  // it.
  _framesLeft = _settings.framesOnScreen > 0 ? _settings.framesOnScreen : 1;
  OnOpened.Raise();
}

void SimulatedAd::Close() {
  if (IsShowing()) Finish(false);
}

void SimulatedAd::Update() {
  if (_framesLeft == 0 || --_framesLeft > 0) return;
  Finish(_settings.outcome == AdOutcome::granted);
}

void SimulatedAd::Finish(bool watchedToEnd) {
  _framesLeft = 0;
  // The callback may ask for the next advertisement at once.
  CloseCallback onClose = std::move(_onClose);
  // Cleared before anything else runs, so a Show made from the callback keeps the new callback it
  // stores.
  _onClose = nullptr;
  OnClosed.Raise();
  if (onClose) onClose(watchedToEnd);
}

}  // namespace pb
