#include "platform/vantor/simulated_ad_overlay.h"

#include <string>

#include "platform/engine.h"
#include "platform/frame_time.h"
#include "platform/game_object.h"
#include "platform/text/text_resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/simulated_rewarded_ad.h"

namespace pb {
namespace {

constexpr Vec2 kCardSize{840, 460};
constexpr float kTitleFontSize = 96;
constexpr float kCountdownFontSize = 72;

struct LabelSpec {
  const char* name;
  float fontSize;
  bool lowerHalf;  // the card's lower half, else its upper half
  bool bold;
};

TextLabel& AddLabel(GameObject& card, const LabelSpec& spec, TextResources* text,
                    const SimulatedAdOverlayLook& look) {
  GameObject& object = card.CreateChild(spec.name);
  auto& layout = object.AddComponent<RectTransform>();
  layout.anchorMin = {0, spec.lowerHalf ? 0.0f : 0.5f};
  layout.anchorMax = {1, spec.lowerHalf ? 0.5f : 1.0f};
  layout.sizeDelta = {-80, -40};
  TextLabel& label = text ? object.AddComponent<TextLabel>(*text) : object.AddComponent<TextLabel>();
  label.raycastTarget = false;
  label.SetFontAsset(look.font);
  label.SetFontSize(spec.fontSize);
  label.SetAlignment(HorizontalAlignment::center, VerticalAlignment::middle);
  LabelMaterial material;
  material.faceColor = look.text;
  material.bold = spec.bold;
  label.SetLabelMaterial(material);
  return label;
}

}  // namespace

SimulatedAdOverlay::SimulatedAdOverlay(SimulatedRewardedAd& ad, GameObject& screen, TextLabel& countdown)
    : _ad(ad), _screen(screen), _countdown(countdown) {
  _subscriptions += _ad.OnOpened.Subscribe([this] { SetShown(true); });
  _subscriptions += _ad.OnClosed.Subscribe([this] { SetShown(false); });
  SetShown(_ad.IsShowing());
}

bool SimulatedAdOverlay::IsShown() const { return _screen.activeSelf(); }

const std::string& SimulatedAdOverlay::CountdownText() const { return _countdown.text(); }

void SimulatedAdOverlay::Update() {
  if (IsShown()) RefreshCountdown();
}

void SimulatedAdOverlay::SetShown(bool shown) {
  if (shown) RefreshCountdown();
  _screen.SetActive(shown);
}

void SimulatedAdOverlay::RefreshCountdown() {
  const std::string text = RewardCountdownText(_ad.FramesLeft());
  if (text != _countdown.text()) _countdown.SetText(text);
}

std::string RewardCountdownText(int framesLeft) {
  constexpr int kFramesPerSecond = static_cast<int>(FrameTime::kFramesPerSecond);
  const int seconds = framesLeft > 0 ? (framesLeft + kFramesPerSecond - 1) / kFramesPerSecond : 0;
  return "Reward in " + std::to_string(seconds);
}

SimulatedAdOverlay& AddSimulatedAdOverlay(Engine& engine, SimulatedRewardedAd& ad, TextResources* text,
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

  AddLabel(card, {"Title", kTitleFontSize, false, true}, text, look).SetText("Advertisement");
  TextLabel& countdown = AddLabel(card, {"Countdown", kCountdownFontSize, true, false}, text, look);
  return root.AddComponent<SimulatedAdOverlay>(ad, screen, countdown);
}

}  // namespace pb
