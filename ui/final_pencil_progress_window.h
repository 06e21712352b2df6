#pragma once
// The final window of a won classic level that shows the pencil in progress filling up by what the level
// earned. Until the pencil is full it ends with the usual next-level and restart buttons; once it is full,
// with the rewarded get button and the skip button instead. After the last pencil's level it shows only the
// usual buttons.
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/routine.h"
#include "ui/final_window_controller.h"

namespace pb {

class Animation;
class Container;
class GameObject;
class GetButtonsWindow;
class GetPencilButton;
class ParticleSystem;
class PencilProgressWindow;
class PencilService;
class SkipPencilButton;
class VibrationService;

class FinalPencilProgressWindow : public FinalWindowController {
 public:
  // Authored.
  SkipPencilButton* skipButton = nullptr;
  GetPencilButton* getButton = nullptr;
  BaseWindowController* defaultButtonsGroup = nullptr;  // the next-level and restart buttons
  GetButtonsWindow* getButtonsGroup = nullptr;
  ParticleSystem* _particleSystem = nullptr;      // while the window shows
  ParticleSystem* _completedParticles = nullptr;  // when the pencil is full
  Animation* glowAnim = nullptr;
  PencilProgressWindow* _progressWindow = nullptr;
  Animation* PencilWindowAnim = nullptr;
  // Clip names: the default clips of the two animation components, and the clips a full pencil plays,
  // the first once, then the second for as long as the window shows.
  std::string glowClip;
  std::string pencilWindowClip;
  std::string PencilCompletedAnim;
  std::string PencilCompletedLoopAnim;
  // Deactivated for good once every pencil has been passed.
  std::vector<GameObject*> toDisableWhenAllPencilsOpened;

  void Inject(Container& container) override;
  void Construct(PencilService& pencilService, VibrationService& vibrationService);

  void OnInit() override;
  void Show() override;
  void Hide() override;

 private:
  void OnPencilCompleted();
  Routine PlayCompletedThenLoop();

  PencilService* _pencilService = nullptr;
  VibrationService* _vibrationService = nullptr;
  RoutineId _completedAnimation;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
