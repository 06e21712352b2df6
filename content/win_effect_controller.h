#pragma once
// Confetti on every won level, classic or large: a burst from each of a few particle systems, one per
// colour. The pieces fly in the view's own space, so they fill the screen while the camera glides.
#include <vector>

#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class Camera;
class ILevelService;
class ParticleSystem;

class WinEffectController : public Component {
 public:
  WinEffectController(std::vector<ParticleSystem*> winConfetti, ILevelService& classicLevelService,
                      ILevelService& largeLevelsService);

  void OnCreate() override;
  void Start() override;
  // Keeps the confetti centred on the view and as large as it.
  void Update() override;

 private:
  void OnLevelWon();

  std::vector<ParticleSystem*> _winConfetti;
  ILevelService& classicLevelService;
  ILevelService& largeLevelsService;
  const Camera* _camera = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
