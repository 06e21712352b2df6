/*
 * Runs the rating pop-up from the service's call to its own destruction. Start wires up the call,
 * the stars and the buttons; a chosen star enables the submit button, and submitting closes the
 * pop-up whatever the rating. Showing and closing are routines because both have to wait between
 * steps.
 */
#include "ui/rate_us_popup.h"

#include <cassert>

#include "platform/container.h"
#include "platform/engine.h"
#include "platform/external_pages.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "services/build_settings.h"
#include "services/rate_us_service.h"
#include "ui/qiro/stars_bar.h"
#include "ui/rate_us_button_controller.h"

namespace pb {

void RateUsPopup::Inject(Container& container) { container.Construct(*this, &RateUsPopup::Construct); }

void RateUsPopup::Construct(RateUsService& rateUsService, ExternalPages& externalPages) {
  _rateUsService = &rateUsService;
  _externalPages = &externalPages;
}

std::string RateUsPopup::GooglePlayLink() const { return CompiledBuildSettings().StorePageUrl(); }

void RateUsPopup::Start() {
  assert(m_stars != nullptr && m_rateButton != nullptr && "the rating pop-up needs its stars and its button");
  _subscriptions +=
      _rateUsService->OnCustomRateUsPopUpCalled.Subscribe([this] { StartRoutine(ShowPopUp()); });
  _subscriptions += m_stars->Rated.Subscribe([this] {
    m_rateButton->SetOnOffSprite(true);
    m_rateButton->image().raycastTarget = true;
  });
  _subscriptions += m_rateButton->OnClicked.Subscribe([this] { Submit(); });
  if (m_closeButton != nullptr) _subscriptions += m_closeButton->OnClicked.Subscribe([this] { Hide(); });
  m_rateButton->SetOnOffSprite(false);
  m_rateButton->image().raycastTarget = false;
}

Routine RateUsPopup::ShowPopUp() {
  // The game beneath is blocked at once, while the window is still on its way.
  canvasGroup().interactable = true;
  canvasGroup().blocksRaycasts = true;
  co_await WaitRealSeconds{kShowDelaySeconds};
  BaseWindowController::Show();
  co_await WaitRealSeconds{kCloseButtonDelaySeconds};
  // The close button has its own delay, counted from the moment the window is shown.
  if (m_closeButton != nullptr) m_closeButton->Show();
}

void RateUsPopup::Submit() {
  // A rating equal to the threshold still opens the store page; a lower one only closes the
  // pop-up.
  if (m_stars->Rating() >= kLowestStoreRating) _externalPages->Open(GooglePlayLink());
  Hide();
}

void RateUsPopup::Hide() {
  // The submit and close buttons both lead here, and a second call must not start a second fade
  // and destruction.
  if (_hiding) return;
  _hiding = true;
  BaseWindowController::Hide();
  StartRoutine(DestroyAfterFade());
}

Routine RateUsPopup::DestroyAfterFade() {
  // The object has to live through the fade; destroying it at once would cut the fade off.
  co_await WaitSeconds{hideDuration};
  engine().Destroy(gameObject());
}

}  // namespace pb
