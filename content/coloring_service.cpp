/*
 * Listens to both level services and keeps the shared colouring state in step with the level being
 * played. New level data replaces the palette copies, and a started path rescales the large grid's
 * material to its picture. Neither happens until Initialize has run.
 */
#include "content/coloring_service.h"

#include <algorithm>

#include "content/base_path_item.h"
#include "content/level_data.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace pb {

ColoringService::ColoringService(ClassicLevelService& classic, LargeLevelsService& large)
    : classicLevelService(classic), largeLevelsService(large) {}

void ColoringService::Initialize() {
  SubscribeLevelService(classicLevelService);
  SubscribeLevelService(largeLevelsService);
}

void ColoringService::SubscribeLevelService(ILevelService& levelService) {
  _subscriptions +=
      levelService.OnLevelDataUpdated.Subscribe([this](LevelData& data) { UpdatePalette(data); });
  _subscriptions += levelService.OnStartPath.Subscribe([this](BasePathItem& path) { ScaleGrid(path); });
}

void ColoringService::UpdatePalette(LevelData& data) {
  // The level's own lists become opaque too, so every reader of the palette sees the same colours.
  for (Color& color : data.MainColors) color = color.WithAlpha(1);
  for (Color& color : data.AdditionalColors) color = color.WithAlpha(1);
  // Copied after the loops, so the copies are opaque as well. They stay as they are until the next
  // level data arrives.
  mainLevelsColors = data.MainColors;
  additionalLevelColors = data.AdditionalColors;
}

void ColoringService::ScaleGrid(const BasePathItem& pathItem) {
  if (!GridMaterialLarge || pathItem._spriteRenderer == nullptr || !pathItem._spriteRenderer->sprite())
    return;
  const auto& sprite = *pathItem._spriteRenderer->sprite();
  const auto& grid = GridMaterialLarge->GetTexture("_BackTex");
  if (!sprite.texture || !grid || grid->width() <= 0) return;
  // Width plus height over the grid's width: a 1024 x 1024 picture on a grid 64 wide gives 32. The
  // check above keeps the divisor above zero.
  const float ratio = static_cast<float>(sprite.texture->width() + sprite.texture->height()) /
                      static_cast<float>(grid->width());
  GridMaterialLarge->SetFloat("_Multiplier", std::clamp(ratio, 0.0f, 999.0f));
}

}  // namespace pb
