#pragma once
// The wrong-line game mode: the pencil follows every path as in the classic mode, but a border path
// finishes only when the finger is lifted near its end. Holding on past the end draws a wrong line that
// carries on from the path's end; a long one stays on the picture and asks for the undo tutorial.
#include "pencil/base_pencil_controller.h"

namespace pb {

class WrongLineController;

class WrongLinePencilController : public BasePencilController {
 public:
  using BasePencilController::BasePencilController;

  pb::GameMode _gameMode() const override { return pb::GameMode::wrongLine; }
  bool IsPathFinished(BasePathItem& pathItem) override;
  void OnHolding(BasePathItem& pathItem) override;
  void OnColoringStarted(BasePathItem& pathItem) override;
  void OnFingerUp() override;
  void StepWonFeedback(BasePathItem& pathItem) override;
  void OnSegmentFinished(BasePathItem& pathItem) override;

  // The current border path is drawn to its end and the finger is still down.
  bool IsWrongLineNow() const;

 protected:
  WrongLineController* _wrongLineController = nullptr;
  bool isWrongLineStarted = false;
  bool levelFinished = false;
  float timeStep = 0;  // the wrong line's advance per frame, as a fraction of its length

 private:
  void OnWrongLineStarted();
  // The border path's success: its finished look, the end marker gone, the sound and the tap.
  void MainFinFeedback();
  // More than 0.98 of the current border path is drawn.
  bool CheckFinish() const;
  // The current path of the level being played, which the game loop hands in as well.
  BasePathItem* CurrentPath() const;
  bool IsCurrentPathFinished() const;
  bool IsPencilOnGameScreen() const;
};

}  // namespace pb
