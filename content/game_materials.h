#pragma once
// The materials the drawing is made with, built from the shipped shaders: the reveal of a path's strip,
// the copy and adding passes into the drawing texture, the sprite that shows the drawing, the grids, the
// blank and the plain sprite look.
#include <filesystem>
#include <memory>

namespace pb {

class Material;

struct GameMaterials {
  std::shared_ptr<Material> gridMaterialDefault;
  std::shared_ptr<Material> gridMaterialLarge;
  std::shared_ptr<Material> materialForAdding;
  std::shared_ptr<Material> materialForCopy;
  std::shared_ptr<Material> coloringMaterial;
  std::shared_ptr<Material> alphaCutoutMaterial;
  std::shared_ptr<Material> defaultSpriteMaterial;
  std::shared_ptr<Material> blackMaterial;
};

// Reads the shaders from <content>/shaders. A shader that is missing or does not compile is logged and
// its materials draw as plain unlit magenta, so a broken shader shows instead of crashing the game.
GameMaterials LoadGameMaterials(const std::filesystem::path& contentFolder);

}  // namespace pb
