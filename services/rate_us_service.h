#pragma once
// Chooses the one moment in a player's life the rating pop-up is offered: the win of the third shown
// classic level. The SDK has the last word (the advertisements service asks it on OnRateUsPopUpTime).
#include <functional>

#include "platform/events.h"

namespace pb {

class ClassicLevelService;
class Container;
class GameObject;

class RateUsService {
 public:
  // Builds the pop-up through the container, so it receives its services, and returns its object.
  using PopUpTemplate = std::function<GameObject&(Container& container)>;

  RateUsService(Container& container, ClassicLevelService& classicLevelService, PopUpTemplate rateUsPopUp);
  RateUsService(const RateUsService&) = delete;
  RateUsService& operator=(const RateUsService&) = delete;

  void Initialize();

  // The moment has come; the SDK is asked whether the game's own pop-up may show.
  Event<> OnRateUsPopUpTime;
  // The SDK allowed it: the pop-up shows itself.
  Event<> OnCustomRateUsPopUpCalled;

  int m_rateUsLevel = 3;

 private:
  void Check();
  void Show();

  Container& _container;
  ClassicLevelService& classicLevelService;
  PopUpTemplate _rateUsPopup;
  Subscription _checkSubscription;
  Subscription _showSubscription;
};

}  // namespace pb
