#include "platform/vantor/simulated_banner.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/vantor/simulated_ad_label.h"
#include "platform/vantor/vantor_stand_in.h"

namespace pb {
namespace {

constexpr float kFontSize = 56;

}  // namespace

SimulatedBanner::SimulatedBanner(VantorStandIn& sdk, GameObject& screen) : _sdk(sdk), _screen(screen) {
  _subscriptions += _sdk.OnBannerChanged.Subscribe([this] { Follow(); });
  // The event tells only of later changes, so the state at construction is read here.
  Follow();
}

bool SimulatedBanner::IsShown() const { return _screen.activeSelf(); }

void SimulatedBanner::Follow() { _screen.SetActive(_sdk.IsBannerShown()); }

SimulatedBanner& AddSimulatedBanner(Engine& engine, VantorStandIn& sdk, TextResources* text,
                                    const SimulatedBannerLook& look) {
  GameObject& root = engine.persistentScene().CreateObject("SimulatedBanner");
  GameObject& screen = root.CreateChild("Screen");
  screen.AddComponent<RectTransform>();
  screen.AddComponent<Canvas>().sortingOrder = SimulatedBanner::kSortingOrder;

  GameObject& strip = screen.CreateChild("Strip");
  auto& layout = strip.AddComponent<RectTransform>();
  // Both anchors lie on the bottom edge and span its width, so a width of 0 in sizeDelta adds
  // nothing to the full width. The pivot at the bottom makes the height extend upwards.
  layout.anchorMin = {0, 0};
  layout.anchorMax = {1, 0};
  layout.pivot = {0.5f, 0};
  layout.sizeDelta = {0, look.height};
  auto& image = strip.AddComponent<RawImage>();
  image.color = look.strip;
  image.raycastTarget = false;
  AddSimulatedAdLabel(strip, {.name = "Label", .fontSize = kFontSize, .colour = look.text}, text, look.font)
      .SetText("Advertisement");
  // Placed on the root, so the component's own object stays active while its screen is hidden.
  return root.AddComponent<SimulatedBanner>(sdk, screen);
}

}  // namespace pb
