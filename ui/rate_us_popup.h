#pragma once
// The rating pop-up: five stars, a submit button that wakes up once a star is chosen, and a close button
// that comes late. Four or five stars send the player to the game's store page. It is created hidden when
// the rating level starts, shows itself when the SDK lets it, and is destroyed once it has faded out.
#include <string>

#include "platform/events.h"
#include "platform/routine.h"
#include "ui/base_window_controller.h"

namespace pb {

namespace Qiro_UI::Elements {
class StarsBar;
}

class ButtonController;
class Container;
class ExternalPages;
class RateUsButtonController;
class RateUsService;

class RateUsPopup : public BaseWindowController {
 public:
  static constexpr float kShowDelaySeconds = 1;         // real time before the window comes up
  static constexpr float kCloseButtonDelaySeconds = 3;  // real time after that before it may be closed
  static constexpr int kLowestStoreRating = 4;

  Qiro_UI::Elements::StarsBar* m_stars = nullptr;
  RateUsButtonController* m_rateButton = nullptr;
  ButtonController* m_closeButton = nullptr;

  void Inject(Container& container) override;
  void Construct(RateUsService& rateUsService, ExternalPages& externalPages);
  void Start() override;
  // Fades out, then the pop-up's object is destroyed.
  void Hide() override;

  // The store's page of this game.
  std::string GooglePlayLink() const;

 private:
  Routine ShowPopUp();
  Routine DestroyAfterFade();
  void Submit();

  RateUsService* _rateUsService = nullptr;
  ExternalPages* _externalPages = nullptr;
  bool _hiding = false;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
