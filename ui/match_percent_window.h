#pragma once
// The match score of a won classic level on screen: "NN%" counting up over a fill bar, half a second after
// the score arrives, in 120 steps; a perfect score ends with a pop of the number and a glow, a full bar and
// the final card's rising likes. The level's exercise picture sits beside it. A level's finish stops a
// count-up that is still running.
#include "platform/events.h"
#include "platform/routine.h"
#include "ui/base_window_controller.h"

namespace pb {

class Animation;
class ClassicLevelService;
class Container;
class FinalCardWindow;
class LevelData;
class MatchService;
class TextLabel;
class UIImageElement;

class MatchPercentWindow : public BaseWindowController {
 public:
  static constexpr const char* kIdealFinClip = "IdealFin";  // the clip idealFinAnim plays at 100
  static constexpr float kStartDelaySeconds = 0.5f;
  static constexpr int kCountUpSteps = 120;  // one a frame

  // Authored parts; any may be missing (the window then skips what it would show there).
  Animation* idealFinAnim = nullptr;
  TextLabel* percentText = nullptr;
  UIImageElement* fillImage = nullptr;
  UIImageElement* exerciseIcon = nullptr;
  FinalCardWindow* _finalCardWindow = nullptr;

  void Inject(Container& container) override;
  void Construct(MatchService& matchService, ClassicLevelService& classicLevelService);

  // Wires the window to the score and the classic level; called once, by the match final window.
  void Init();

 private:
  void StartCountUp(int percents);
  Routine CountUp(int percents);
  void ShowProgress(float current);
  void OnLevelDataUpdated(const LevelData& data);

  MatchService* _matchService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  RoutineId _countUp;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
