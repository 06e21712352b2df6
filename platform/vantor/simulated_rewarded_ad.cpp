/*
 * Shows an advertisement through its rewarded names, counts it down, and reports true on closing
 * only for the granted outcome.
 */
#include "platform/vantor/simulated_rewarded_ad.h"

#include <utility>

namespace pb {

void SimulatedRewardedAd::Show(const std::string& placement, CloseCallback onClose) {
  if (!IsAvailable()) {
    if (onClose) onClose(false);
    return;
  }
  _shown.push_back(placement);
  _onClose = std::move(onClose);
  _framesLeft = _settings.framesOnScreen > 0 ? _settings.framesOnScreen : 1;
  OnOpened.Raise();
}

void SimulatedRewardedAd::Update() {
  if (_framesLeft == 0 || --_framesLeft > 0) return;
  // The callback may ask for the next advertisement at once.
  CloseCallback onClose = std::move(_onClose);
  _onClose = nullptr;
  // _framesLeft is already 0 here, so listeners see nothing showing and the callback may call Show
  // again.
  OnClosed.Raise();
  if (onClose) onClose(_settings.outcome == RewardedOutcome::granted);
}

}  // namespace pb
