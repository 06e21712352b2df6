#pragma once
// The single holder of the current drawing colour and of the materials path items are switched between
// (handed over by the render controller). It also keeps the palette of the level being played and scales
// the large mode's grid to the picture.
#include <memory>
#include <vector>

#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class BasePathItem;
class ClassicLevelService;
class ILevelService;
class LargeLevelsService;
class LevelData;
class Material;

class ColoringService {
 public:
  ColoringService(ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService);
  ColoringService(const ColoringService&) = delete;
  ColoringService& operator=(const ColoringService&) = delete;

  // Subscribes to both level services: the palette of each new level, the grid scale of each path.
  void Initialize();

  Event<pb::Color> OnNewColorChosen;

  std::shared_ptr<Material> ColoringMaterial;
  std::shared_ptr<Material> AlphaCutoutMaterial;
  std::shared_ptr<Material> DefaultMaterial;
  std::shared_ptr<Material> GridMaterialDefault;
  std::shared_ptr<Material> GridMaterialLarge;

  pb::Color CurrentColor() const { return _currentColor; }
  // The colour becomes current with alpha 1, and everyone is told at once.
  void ChooseNewColor(pb::Color newColor) {
    _currentColor = newColor.WithAlpha(1);
    OnNewColorChosen.Raise(_currentColor);
  }

  // The palette of the level last received, every colour opaque.
  const std::vector<pb::Color>& MainLevelsColors() const { return mainLevelsColors; }
  const std::vector<pb::Color>& AdditionalLevelColors() const { return additionalLevelColors; }

 private:
  void SubscribeLevelService(ILevelService& levelService);
  void UpdatePalette(LevelData& data);
  void ScaleGrid(const BasePathItem& pathItem);

  ClassicLevelService& classicLevelService;
  LargeLevelsService& largeLevelsService;
  std::vector<pb::Color> mainLevelsColors;
  std::vector<pb::Color> additionalLevelColors;
  pb::Color _currentColor = pb::Color::White();
  SubscriptionBag _subscriptions;
};

}  // namespace pb
