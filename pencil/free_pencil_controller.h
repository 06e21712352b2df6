#pragma once
// The free game mode: border paths as in the wrong-line mode; on a colouring path the pencil stays
// lowered and the finger drags it over the area, inside the area's fence. Every area cell the pencil
// passes is marked; once all are, the next-step button is offered and the path finishes when it is
// pressed.
#include "pencil/wrong_line_pencil_controller.h"

namespace pb {

class FreePencilController : public WrongLinePencilController {
 public:
  using WrongLinePencilController::WrongLinePencilController;

  pb::GameMode _gameMode() const override { return pb::GameMode::free; }
  // Also reads the drag sensitivity from the remote configuration.
  void Init(GameplayComponents& gameplayComponents) override;
  // The dragged pencil always spreads with the free spreading effect.
  void SetSpreading(GameplayComponents& gameplayComponents, bool isFree) override;
  void OnHolding(BasePathItem& pathItem) override;
  void OnColoringStarted(BasePathItem& pathItem) override;
  void MoveInFirstPoint(BasePathItem& pathItem) override;
  bool IsPathFinished(BasePathItem& pathItem) override;

 private:
  // Marks the cells under the pencil's way from the previous drawing frame to `pos`.
  void CheckAreas(BasePathItem& pathItem, Vec3 pos);
  // Where the finger is, in the world, scaled by the drag sensitivity.
  Vec3 FingerPosition() const;

  Vec3 _startOffset;  // pencil minus finger at the start of a press
  float dragSensitive = 1;
};

}  // namespace pb
