#pragma once
// The free-plus-automatic game mode: the player chooses per colouring path between dragging the pencil
// (the free variant) and letting it follow the area's route while holding the hold button (the automatic
// variant, played by a wrong-line controller). Every level starts in the free variant.
#include "levels/level_mode.h"
#include "pencil/switching_pencil_controller.h"

namespace pb {

class FreePencilController;
class HoldButtonController;
class WrongLinePencilController;

class FreePlusAutoPencilController : public SwitchingPencilController {
 public:
  using SwitchingPencilController::SwitchingPencilController;

  // The two controllers of the variants. Set once, before Init.
  void SetVariantControllers(FreePencilController& freePencilController,
                             WrongLinePencilController& wrongLinePencilController);

  pb::GameMode _gameMode() const override { return pb::GameMode::freePlusAuto; }
  // Follows the player's choice of variant.
  void OnCreate() override;
  // Also finds the hold button of the automatic variant in the scene.
  void Init(GameplayComponents& gameplayComponents) override;
  void SubscribeOnLevelEvents(ILevelService& levelService) override;
  // In the automatic variant a colouring path is coloured only while the hold button is held too.
  void OnHolding(BasePathItem& pathItem) override;

  void OnColoringVariantChanged(ColoringVariants variant);
  ColoringVariants ColoringVariant = ColoringVariants::free;

 private:
  void SelectFree();

  FreePencilController* _freePencilController = nullptr;
  WrongLinePencilController* _wrongLinePencilController = nullptr;
  const HoldButtonController* _holdButtonController = nullptr;
};

}  // namespace pb
