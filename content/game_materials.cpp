/*
 * Loads the drawing's materials in one pass: each vertex and fragment file pair is read and
 * compiled on first use, then wrapped in a named material. The compiled shaders are cached for the
 * length of the load, so materials naming the same pair share one. A failed pair yields a fallback
 * material instead of stopping the load.
 */
#include "content/game_materials.h"

#include <map>
#include <string>

#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"

namespace pb {

namespace {

class ShaderFiles {
 public:
  explicit ShaderFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

  // A material on the shader made of the two files (compiled once per pair), or the fallback look.
  std::shared_ptr<Material> Make(const std::string& name, const std::string& vertexFile,
                                 const std::string& fragmentFile) {
    const std::shared_ptr<Shader>& shader = Compiled(vertexFile, fragmentFile);
    if (!shader) return graphics::CreateUnlitColorMaterial({1, 0, 1, 1});
    return std::make_shared<Material>(shader, name);
  }

 private:
  // Failures are cached as null as well, so a broken pair is logged once however many materials
  // ask for it. The returned reference stays valid while other pairs are added, because std::map
  // does not move its entries.
  const std::shared_ptr<Shader>& Compiled(const std::string& vertexFile, const std::string& fragmentFile) {
    const std::string key = vertexFile + "+" + fragmentFile;
    if (auto found = _shaders.find(key); found != _shaders.end()) return found->second;
    const auto vertex = files::ReadWholeFile(_folder / vertexFile);
    const auto fragment = files::ReadWholeFile(_folder / fragmentFile);
    std::string error;
    std::shared_ptr<Shader> shader;
    // When both files are missing, the message names only the vertex file.
    if (!vertex || !fragment)
      error =
          "shader " + key + ": " + (_folder / (vertex ? fragmentFile : vertexFile)).string() + " is missing";
    else
      shader = Shader::Create(key, *vertex, *fragment, error);
    if (!shader) LogError(error);
    return _shaders.emplace(key, std::move(shader)).first->second;
  }

  std::filesystem::path _folder;
  std::map<std::string, std::shared_ptr<Shader>> _shaders;
};

}  // namespace

GameMaterials LoadGameMaterials(const std::filesystem::path& contentFolder) {
  ShaderFiles shaders(contentFolder / "shaders");
  GameMaterials materials;
  materials.gridMaterialDefault = shaders.Make("grid", "sprite.vert", "grid.frag");
  // Uses the same pair as the default grid, so the shader comes from the cache, but it is a
  // separate Material object.
  materials.gridMaterialLarge = shaders.Make("grid large", "sprite.vert", "grid.frag");
  materials.materialForAdding = shaders.Make("drawing add", "sprite.vert", "drawing_add.frag");
  materials.materialForCopy = shaders.Make("drawing copy", "sprite.vert", "drawing_copy.frag");
  materials.coloringMaterial = shaders.Make("coloring", "sprite.vert", "coloring.frag");
  materials.alphaCutoutMaterial = shaders.Make("path reveal", "strip.vert", "path_reveal.frag");
  materials.blackMaterial = shaders.Make("black", "sprite.vert", "black.frag");
  // The one material here that does not depend on the shader folder.
  materials.defaultSpriteMaterial = graphics::CreateDefaultSpriteMaterial();
  return materials;
}

}  // namespace pb
