#pragma once
// The stand-in's banner advertisement: a light strip across the bottom of the screen reading
// "Advertisement", up exactly while the stand-in's banner is shown. Presses go through it to the game, so
// a tester's run is never stopped by it. Without a graphics context it still shows and hides; it draws
// nothing.
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/text/font_asset.h"

namespace pb {

class Engine;
class GameObject;
class TextResources;
class VantorStandIn;

struct SimulatedBannerLook {
  FontAsset font{.faces = {{"fonts/latin-cyrillic-regular.ttf", 0}}, .boldFaces = {}};
  Color strip{0.93f, 0.93f, 0.90f, 1};
  Color text{0.35f, 0.35f, 0.38f, 1};
  float height = 168;  // in the 1080-wide reference canvas
};

class SimulatedBanner final : public Component {
 public:
  // Above the game's canvases, below the full-screen advertisements.
  static constexpr int kSortingOrder = 29000;

  // `screen`: the object of the banner's canvas, active only while the banner is shown.
  SimulatedBanner(VantorStandIn& sdk, GameObject& screen);

  bool IsShown() const;

 private:
  void Follow();

  VantorStandIn& _sdk;
  GameObject& _screen;
  SubscriptionBag _subscriptions;
};

// Builds the banner on a root object of the engine's persistent scene, so it stays across scene loads.
// `text` null: its label draws nothing. The stand-in must outlive the banner's object.
SimulatedBanner& AddSimulatedBanner(Engine& engine, VantorStandIn& sdk, TextResources* text,
                                    const SimulatedBannerLook& look = {});

}  // namespace pb
