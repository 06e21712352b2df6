/*
 * Takes one path of a large picture from its start to its colouring. StartColoringPath starts a
 * transition on the level data, and StartCallback then picks the colour and places the pencil.
 * Holds are dropped while the level is in transition; the next one opens the colouring stage, and
 * isColoringStarted keeps later holds from opening it again until ResetData.
 */
#include "app/large_coloring_manager.h"

#include "content/base_path_item.h"
#include "content/coloring_service.h"
#include "content/level_data.h"
#include "levels/i_level_service.h"
#include "pencil/base_pencil_controller.h"

namespace pb {

void LargeColoringManager::StartColoringPath(BasePathItem& pathItem) {
  pathItem.SetColoringMaterials(_coloringService.GridMaterialLarge, _coloringService.AlphaCutoutMaterial);
  _basePencilController->MovePencilOutOfScreen(1.0f, false);
  _levelService.LevelData()->StartTransition([this] { StartCallback(); }, false);
}

void LargeColoringManager::StartCallback() {
  // Looked up when the callback runs, not captured at the start, so a current path must exist by
  // then.
  BasePathItem& path = *_levelService.LevelData()->GetCurrentPath();
  _coloringService.ChooseNewColor(path.Color());
  _basePencilController->MoveInFirstPoint(path);
  path.SetAreas();
}

void LargeColoringManager::OnHolding(BasePathItem& pathItem) {
  if (_levelService.LevelData()->LevelInTransition()) return;
  if (!isColoringStarted) OnColoringStageStarted(pathItem);
  _basePencilController->OnHolding(pathItem);
}

void LargeColoringManager::OnColoringStageStarted(BasePathItem& pathItem) {
  // Set here rather than in OnHolding, so a stage begun by another caller is not begun again by
  // the next hold.
  isColoringStarted = true;
  pathItem.SetColoringMaterials(_coloringService.ColoringMaterial, _coloringService.AlphaCutoutMaterial);
  _levelService.ColoringStageStarted(pathItem);
}

void LargeColoringManager::ResetData() {
  ColoringManager::ResetData();
  isColoringStarted = false;
}

void LargeColoringManager::OnLevelWon() {
  ColoringManager::OnLevelWon();
  _levelService.LevelData()->StartTransition(nullptr, true);
}

}  // namespace pb
