#pragma once
// The classic-line-plus-free game mode: the pencil follows border paths by itself, as in the classic
// mode, and is dragged over colouring paths, as in the free mode. It switches at every path start.
#include "pencil/switching_pencil_controller.h"

namespace pb {

class FreePencilController;

class ClassicLinePlusFree : public SwitchingPencilController {
 public:
  using SwitchingPencilController::SwitchingPencilController;

  // The two controllers it switches between. Set once, before Init.
  void SetPathControllers(FreePencilController& freePencilController,
                          BasePencilController& basePencilController);

  pb::GameMode _gameMode() const override { return pb::GameMode::classicLinePlusFree; }
  void Init(GameplayComponents& gameplayComponents) override;
  void SubscribeOnLevelEvents(ILevelService& levelService) override;

 private:
  FreePencilController* _freePencilController = nullptr;
  BasePencilController* _basePencilController = nullptr;
};

}  // namespace pb
