#pragma once
// The large mode's play: the picture first glides to the path's framing, the path's own colour is
// chosen automatically, and every path's colouring stage begins at the first held frame.
#include "app/coloring_manager.h"

namespace pb {

class LargeColoringManager : public ColoringManager {
 public:
  using ColoringManager::ColoringManager;

  void StartColoringPath(BasePathItem& pathItem) override;
  void OnNewColorChosen(pb::Color) override {}
  void OnColoringStageStarted(BasePathItem& pathItem) override;
  void ResetData() override;
  void OnHolding(BasePathItem& pathItem) override;
  void OnLevelWon() override;
  void StartCallback();

 private:
  bool isColoringStarted = false;
};

}  // namespace pb
