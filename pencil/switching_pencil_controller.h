#pragma once
// A game mode made of two other modes' controllers: it initialises and subscribes both, hands both the
// level service, and forwards the pencil's calls to the one that serves the current path. The modes
// built on it decide which one that is.
#include "pencil/base_pencil_controller.h"

namespace pb {

class SwitchingPencilController : public BasePencilController {
 public:
  using BasePencilController::BasePencilController;

  void Init(GameplayComponents& gameplayComponents) override;
  void SubscribeOnLevelEvents(ILevelService& levelService) override;
  void SetCurrentLevelService(ILevelService& levelService) override;
  void MoveInFirstPoint(BasePathItem& pathItem) override;
  void OnHolding(BasePathItem& pathItem) override;
  void OnFingerUp() override;
  bool IsPathFinished(BasePathItem& pathItem) override;
  void OnSegmentFinished(BasePathItem& pathItem) override;
  void StepWonFeedback(BasePathItem& pathItem) override;
  void OnColoringStarted(BasePathItem& pathItem) override;

 protected:
  // The two controllers, components of their own on the rig, in the order they are initialised and
  // subscribed. Set once, before Init.
  void SetChildren(BasePencilController& first, BasePencilController& second);
  BasePencilController& Current() const;

  BasePencilController* currentPencilController = nullptr;

 private:
  BasePencilController* _first = nullptr;
  BasePencilController* _second = nullptr;
};

}  // namespace pb
