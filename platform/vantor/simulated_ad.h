#pragma once
// The stand-in's full-screen advertisement, of either kind: "shown" for a number of frames, then closed
// with the outcome the run (or a test) has set, or earlier by the player's close button. A rewarded one
// pays its reward only when watched to the end; an interstitial pays nothing. It draws nothing itself:
// SimulatedAdOverlay (simulated_ad_overlay.h) follows OnOpened and OnClosed to cover the screen meanwhile.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"

namespace pb {

enum class AdKind { rewarded, interstitial };

// How an advertisement that nobody closes ends.
enum class AdOutcome {
  granted,      // watched to the end: a rewarded one earns its reward
  declined,     // left before the end: no reward
  unavailable,  // no advertisement can be loaded
};

struct SimulatedAdSettings {
  AdOutcome outcome = AdOutcome::granted;
  int framesOnScreen = 90;  // how long the advertisement stays up, in Update() calls
};

class SimulatedAd {
 public:
  // `watchedToEnd`: for a rewarded advertisement, whether the reward was earned.
  using CloseCallback = std::function<void(bool watchedToEnd)>;
  // Seconds of real time since start-up, as the engine counts them.
  using Clock = std::function<double()>;

  explicit SimulatedAd(SimulatedAdSettings settings, AdKind kind = AdKind::rewarded)
      : _settings(settings), _kind(kind) {}

  AdKind Kind() const { return _kind; }
  void SetOutcome(AdOutcome outcome) { _settings.outcome = outcome; }
  AdOutcome Outcome() const { return _settings.outcome; }
  // Unavailable until the clock reads `realTime`; from then on the outcome decides. Needs a clock.
  void SetAvailableFrom(double realTime);
  void SetClock(Clock clock) { _clock = std::move(clock); }

  bool IsAvailable() const;
  bool IsShowing() const { return _framesLeft > 0; }
  // Update() calls until it closes by itself; 0 when none is showing.
  int FramesLeft() const { return _framesLeft; }
  // Starts showing; an advertisement that cannot be shown closes at once, not watched.
  void Show(const std::string& placement, CloseCallback onClose);
  // The player's close button: the advertisement on screen closes now, not watched to the end.
  void Close();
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
  void Finish(bool watchedToEnd);

  SimulatedAdSettings _settings;
  AdKind _kind;
  Clock _clock;
  std::optional<double> _availableFrom;
  int _framesLeft = 0;
  CloseCallback _onClose;
  std::vector<std::string> _shown;
};

}  // namespace pb
