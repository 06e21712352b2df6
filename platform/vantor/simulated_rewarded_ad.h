#pragma once
// The stand-in's rewarded advertisement: "shown" for a number of frames, then closed with the outcome the
// run (or a test) has set. It draws nothing itself: SimulatedAdOverlay (simulated_ad_overlay.h) follows
// OnOpened and OnClosed to cover the screen meanwhile.
#include <functional>
#include <string>
#include <vector>

#include "platform/events.h"

namespace pb {

enum class RewardedOutcome {
  granted,      // watched to the end: the reward is earned
  declined,     // closed early: no reward
  unavailable,  // no advertisement can be loaded
};

struct SimulatedRewardedAdSettings {
  RewardedOutcome outcome = RewardedOutcome::granted;
  int framesOnScreen = 90;  // how long the advertisement stays up, in Update() calls
};

class SimulatedRewardedAd {
 public:
  using CloseCallback = std::function<void(bool rewarded)>;

  explicit SimulatedRewardedAd(SimulatedRewardedAdSettings settings) : _settings(settings) {}

  void SetOutcome(RewardedOutcome outcome) { _settings.outcome = outcome; }
  bool IsAvailable() const { return _settings.outcome != RewardedOutcome::unavailable && !IsShowing(); }
  bool IsShowing() const { return _framesLeft > 0; }
  // Update() calls until it closes; 0 when none is showing.
  int FramesLeft() const { return _framesLeft; }
  // Starts showing; an advertisement that cannot be shown closes at once without a reward.
  void Show(const std::string& placement, CloseCallback onClose);
  // Once per frame: closes the advertisement on screen when its time is up.
  void Update();
  // Every placement shown this run, in order.
  const std::vector<std::string>& ShownPlacements() const { return _shown; }

  // Raised when an advertisement comes on screen (not for one that cannot be shown).
  Event<> OnOpened;
  // Raised when it leaves the screen, whatever the outcome, before the close callback runs (which may
  // open the next one at once).
  Event<> OnClosed;

 private:
  SimulatedRewardedAdSettings _settings;
  int _framesLeft = 0;
  CloseCallback _onClose;
  std::vector<std::string> _shown;
};

}  // namespace pb
