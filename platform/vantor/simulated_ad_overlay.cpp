/*
 * Builds a canvas with veil, card and close button once, then switches it on and off as
 * advertisements open and close. Both events lead to Follow, which reads the state anew from the
 * advertisements, and Update keeps the countdown current in between. A press on the close button
 * goes to the advertisement on screen, whose OnClosed then brings the overlay back to Follow. The
 * overlay holds plain pointers and references and owns neither the advertisements nor its parts.
 */
#include "platform/vantor/simulated_ad_overlay.h"

#include <cassert>
#include <string>
#include <utility>

#include "platform/engine.h"
#include "platform/frame_time.h"
#include "platform/game_object.h"
#include "platform/text/text_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/simulated_ad.h"
#include "platform/vantor/simulated_ad_label.h"

namespace pb {
namespace {

constexpr Vec2 kCardSize{840, 460};
constexpr Vec2 kCloseSize{320, 120};
constexpr float kCloseGap = 60;  // between the card and the close button
constexpr float kTitleFontSize = 96;
constexpr float kCountdownFontSize = 72;
constexpr float kCloseFontSize = 60;

std::string CountdownText(const char* prefix, int framesLeft) {
  constexpr int kFramesPerSecond = static_cast<int>(FrameTime::kFramesPerSecond);
  // Integer division rounded up, so 0 appears only when no frames are left. At 60 frames a second,
  // for instance, 61 frames give 2, and 60 frames or a single one give 1.
  const int seconds = framesLeft > 0 ? (framesLeft + kFramesPerSecond - 1) / kFramesPerSecond : 0;
  return prefix + std::to_string(seconds);
}

Button& AddCloseButton(GameObject& veil, TextResources* text, const SimulatedAdOverlayLook& look) {
  GameObject& object = veil.CreateChild("Close");
  // Card and button are both placed from the veil's centre, so their centres lie half of each
  // height plus the gap apart: -(460 + 120) / 2 - 60 = -350.
  const float belowCard = -(kCardSize.y + kCloseSize.y) / 2 - kCloseGap;
  object.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, kCloseSize, {0, belowCard});
  object.AddComponent<RawImage>().color = look.closeButton;
  Button& button = object.AddComponent<Button>();
  AddSimulatedAdLabel(object,
                      {.name = "Label", .fontSize = kCloseFontSize, .bold = true, .colour = look.closeText},
                      text, look.font)
      .SetText("Close");
  return button;
}

}  // namespace

SimulatedAdOverlay::SimulatedAdOverlay(std::vector<SimulatedAd*> ads, Parts parts)
    : _ads(std::move(ads)), _parts(parts) {
  for (SimulatedAd* ad : _ads) {
    assert(ad != nullptr && "the overlay follows real advertisements");
    // The handlers capture `this`, so their subscriptions are kept in a member of the overlay.
    _subscriptions += ad->OnOpened.Subscribe([this] { Follow(); });
    _subscriptions += ad->OnClosed.Subscribe([this] { Follow(); });
  }
  _subscriptions += _parts.close.OnClick().Subscribe([this] {
    // Covers a click that arrives when no advertisement is on screen.
    if (_showing != nullptr) _showing->Close();
  });
  // An advertisement may be showing already when the overlay is built; otherwise this hides the
  // screen, with no event needed.
  Follow();
}

bool SimulatedAdOverlay::IsShown() const { return _parts.screen.activeSelf(); }

const std::string& SimulatedAdOverlay::CountdownText() const { return _parts.countdown.text(); }

void SimulatedAdOverlay::Update() {
  if (_showing != nullptr) RefreshCountdown();
}

void SimulatedAdOverlay::Follow() {
  // OnClosed comes before the advertisement's own callback, which may open the next one.
  _showing = nullptr;
  // Should several show at once, the last one in the list is followed.
  for (SimulatedAd* ad : _ads)
    if (ad->IsShowing()) _showing = ad;
  // The text is refreshed before the screen comes up, so the last advertisement's number does not
  // appear with the new one.
  if (_showing != nullptr) RefreshCountdown();
  _parts.screen.SetActive(_showing != nullptr);
}

// Needs _showing to be set; both callers test it first.
void SimulatedAdOverlay::RefreshCountdown() {
  const std::string text = _showing->Kind() == AdKind::rewarded
                               ? RewardCountdownText(_showing->FramesLeft())
                               : InterstitialCountdownText(_showing->FramesLeft());
  // This runs every frame while the text changes only when the whole second does, so an equal text
  // is not set again.
  if (text != _parts.countdown.text()) _parts.countdown.SetText(text);
}

std::string RewardCountdownText(int framesLeft) { return CountdownText("Reward in ", framesLeft); }

std::string InterstitialCountdownText(int framesLeft) { return CountdownText("Ends in ", framesLeft); }

SimulatedAdOverlay& AddSimulatedAdOverlay(Engine& engine, std::vector<SimulatedAd*> ads, TextResources* text,
                                          const SimulatedAdOverlayLook& look) {
  GameObject& root = engine.persistentScene().CreateObject("SimulatedAdOverlay");
  GameObject& screen = root.CreateChild("Screen");
  screen.AddComponent<RectTransform>();
  screen.AddComponent<Canvas>().sortingOrder = SimulatedAdOverlay::kSortingOrder;

  GameObject& veil = screen.CreateChild("Veil");
  veil.AddComponent<RectTransform>().SetStretch();
  veil.AddComponent<RawImage>().color = look.veil;  // a raycast target: it takes every press

  GameObject& card = veil.CreateChild("Card");
  card.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, kCardSize);
  card.AddComponent<RawImage>().color = look.card;

  AddSimulatedAdLabel(card,
                      {.name = "Title",
                       .fontSize = kTitleFontSize,
                       .half = LabelHalf::upper,
                       .bold = true,
                       .colour = look.text},
                      text, look.font)
      .SetText("Advertisement");
  // It gets no text here: RefreshCountdown writes it once an advertisement shows.
  TextLabel& countdown = AddSimulatedAdLabel(
      card,
      {.name = "Countdown", .fontSize = kCountdownFontSize, .half = LabelHalf::lower, .colour = look.text},
      text, look.font);
  Button& close = AddCloseButton(veil, text, look);
  // The component sits on the root and not on the screen it switches, so hiding the screen leaves
  // the overlay's own object active.
  return root.AddComponent<SimulatedAdOverlay>(std::move(ads),
                                               SimulatedAdOverlay::Parts{screen, countdown, close});
}

SimulatedAdOverlay& AddSimulatedAdOverlay(Engine& engine, SimulatedAd& ad, TextResources* text,
                                          const SimulatedAdOverlayLook& look) {
  return AddSimulatedAdOverlay(engine, std::vector<SimulatedAd*>{&ad}, text, look);
}

}  // namespace pb
