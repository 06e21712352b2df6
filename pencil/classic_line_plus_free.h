#pragma once
// The classic-line-plus-free game mode: the pencil follows border paths by itself, as in the classic
// mode, and is dragged over colouring paths, as in the free mode. It switches at every path start.
#include "pencil/base_pencil_controller.h"

namespace pb {

class FreePencilController;

class ClassicLinePlusFree : public BasePencilController {
 public:
  using BasePencilController::BasePencilController;

  // The two controllers it switches between: components of their own on the rig, initialised and
  // subscribed by this one. Set once, before Init.
  void SetPathControllers(FreePencilController& freePencilController,
                          BasePencilController& basePencilController);

  pb::GameMode _gameMode() const override { return pb::GameMode::classicLinePlusFree; }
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

 private:
  BasePencilController& Current() const;

  FreePencilController* _freePencilController = nullptr;
  BasePencilController* _basePencilController = nullptr;
  BasePencilController* currentPencilController = nullptr;
};

}  // namespace pb
