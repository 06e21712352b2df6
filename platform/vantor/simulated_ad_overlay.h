#pragma once
// What the stand-in's rewarded advertisement looks like while it plays: a dark veil over the whole screen
// and a centred card reading "Advertisement" with the seconds left until the reward ("Reward in 3").
//
// It lies on a canvas above every other and its veil is a raycast target, so while it shows every press
// lands on it and the game beneath gets none (buttons are not pressed, FrameEventTaken() is true for the
// hold area). It follows the advertisement's OnOpened and OnClosed, so it is up exactly while the
// advertisement is. Without a graphics context it still shows, hides and takes presses; it draws nothing.
#include <string>

#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/text/font_asset.h"

namespace pb {

class Engine;
class GameObject;
class SimulatedRewardedAd;
class TextLabel;
class TextResources;

struct SimulatedAdOverlayLook {
  FontAsset font{.faces = {{"fonts/latin-cyrillic-regular.ttf", 0}},
                 .boldFaces = {{"fonts/latin-cyrillic-bold.ttf", 0}}};
  Color veil{0, 0, 0, 0.75f};
  Color card{0.96f, 0.96f, 0.96f, 1};
  Color text{0.12f, 0.12f, 0.14f, 1};
};

class SimulatedAdOverlay final : public Component {
 public:
  // Its canvas's sorting order: above every canvas of the game.
  static constexpr int kSortingOrder = 30000;

  // `screen`: the object of the overlay's canvas, active only while the advertisement shows;
  // `countdown`: the label under it that counts down.
  SimulatedAdOverlay(SimulatedRewardedAd& ad, GameObject& screen, TextLabel& countdown);

  bool IsShown() const;
  const std::string& CountdownText() const;

  // Keeps the countdown in step with the advertisement.
  void Update() override;

 private:
  void SetShown(bool shown);
  void RefreshCountdown();

  SimulatedRewardedAd& _ad;
  GameObject& _screen;
  TextLabel& _countdown;
  SubscriptionBag _subscriptions;
};

// The countdown's text for the frames the advertisement has left: whole seconds, rounded up.
std::string RewardCountdownText(int framesLeft);

// Builds the overlay on a root object of the engine's persistent scene, so it stays across scene loads
// and covers both scenes. `text` null: the labels keep their texts but draw nothing. The advertisement
// must outlive the overlay's object.
SimulatedAdOverlay& AddSimulatedAdOverlay(Engine& engine, SimulatedRewardedAd& ad, TextResources* text,
                                          const SimulatedAdOverlayLook& look = {});

}  // namespace pb
