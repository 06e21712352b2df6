#include "services/rate_us_service.h"

#include <utility>

#include "levels/classic_level_service.h"

namespace pb {

RateUsService::RateUsService(Container& container, ClassicLevelService& levelService,
                             PopUpTemplate rateUsPopUp)
    : _container(container), classicLevelService(levelService), _rateUsPopup(std::move(rateUsPopUp)) {}

void RateUsService::Initialize() {
  _checkSubscription = classicLevelService.OnLevelStarted.Subscribe([this] { Check(); });
}

void RateUsService::Check() {
  const int shownLevel = classicLevelService.LevelShowNumber();
  if (shownLevel > m_rateUsLevel) {
    // The moment has passed for good: a later run starts beyond it too.
    _checkSubscription.Disconnect();
    return;
  }
  // A restart of the rating level starts it again; one pop-up is enough.
  if (shownLevel < m_rateUsLevel || _showSubscription.Connected()) return;
  _showSubscription = classicLevelService.OnLevelWon.Subscribe([this] { Show(); });
  if (_rateUsPopup) _rateUsPopup(_container);
}

void RateUsService::Show() {
  _checkSubscription.Disconnect();
  _showSubscription.Disconnect();
  OnRateUsPopUpTime.Raise();
}

}  // namespace pb
