#pragma once
// What the stand-in's full-screen advertisements look like while they play: a dark veil over the whole
// screen, a centred card reading "Advertisement" with the seconds left ("Reward in 3" for a rewarded one,
// "Ends in 3" for an interstitial), and a close button under the card. Closing a rewarded advertisement
// before its time is up forfeits the reward; an interstitial may be closed at any time.
//
// It lies on a canvas above every other and its veil is a raycast target, so while it shows every press
// lands on it and the game beneath gets none (buttons are not pressed, FrameEventTaken() is true for the
// hold area). It follows the advertisements' OnOpened and OnClosed, so it is up exactly while one of them
// is. Without a graphics context it still shows, hides and takes presses; it draws nothing.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/text/font_asset.h"

namespace pb {

class Button;
class Engine;
class GameObject;
class SimulatedAd;
class TextLabel;
class TextResources;

struct SimulatedAdOverlayLook {
  FontAsset font{.faces = {{"fonts/latin-cyrillic-regular.ttf", 0}},
                 .boldFaces = {{"fonts/latin-cyrillic-bold.ttf", 0}}};
  Color veil{0, 0, 0, 0.75f};
  Color card{0.96f, 0.96f, 0.96f, 1};
  Color text{0.12f, 0.12f, 0.14f, 1};
  Color closeButton{0.30f, 0.30f, 0.33f, 1};
  Color closeText{0.96f, 0.96f, 0.96f, 1};
};

class SimulatedAdOverlay final : public Component {
 public:
  // Its canvas's sorting order: above every canvas of the game.
  static constexpr int kSortingOrder = 30000;

  // The parts the overlay switches: `screen`, the object of its canvas, active only while an
  // advertisement shows; `countdown`, the label that counts down; `close`, the close button.
  struct Parts {
    GameObject& screen;
    TextLabel& countdown;
    Button& close;
  };

  SimulatedAdOverlay(std::vector<SimulatedAd*> ads, Parts parts);

  bool IsShown() const;
  const std::string& CountdownText() const;
  // The close button, for tests that press it.
  Button& CloseButton() const { return _parts.close; }

  // Keeps the countdown in step with the advertisement on screen.
  void Update() override;

 private:
  void Follow();
  void RefreshCountdown();

  std::vector<SimulatedAd*> _ads;
  Parts _parts;
  SimulatedAd* _showing = nullptr;
  SubscriptionBag _subscriptions;
};

// The countdown's text for the frames the advertisement has left: whole seconds, rounded up.
std::string RewardCountdownText(int framesLeft);
std::string InterstitialCountdownText(int framesLeft);

// Builds the overlay for the given advertisements on a root object of the engine's persistent scene, so it
// stays across scene loads and covers both scenes. `text` null: the labels keep their texts but draw
// nothing. The advertisements must outlive the overlay's object.
SimulatedAdOverlay& AddSimulatedAdOverlay(Engine& engine, std::vector<SimulatedAd*> ads, TextResources* text,
                                          const SimulatedAdOverlayLook& look = {});
// The same for one advertisement.
SimulatedAdOverlay& AddSimulatedAdOverlay(Engine& engine, SimulatedAd& ad, TextResources* text,
                                          const SimulatedAdOverlayLook& look = {});

}  // namespace pb
