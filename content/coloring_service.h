#pragma once
// The single holder of the current drawing colour and of the materials path items are switched between
// (handed over by the render controller).
#include <memory>

#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class Material;

class ColoringService {
 public:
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

 private:
  pb::Color _currentColor = pb::Color::White();
};

}  // namespace pb
