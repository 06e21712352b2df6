#pragma once
// What sprite and mesh renderers share: a material (shared, or an instance of its own), a sorting order
// and world bounds. Cameras draw the active, enabled renderers whose object's layer they see.
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/geometry_types.h"
#include "platform/render/matrix.h"

namespace pb {

class Material;
class Mesh;
class Texture;

// One draw as a renderer hands it to the camera.
struct DrawRequest {
  Mesh* mesh = nullptr;
  Mat4 model{};
  const Material* material = nullptr;
  const Texture* mainTexture = nullptr;  // overrides the material's "_MainTex" when set
  Color tint = Color::White();           // multiplies the material's "_Color"
  // Draws only the mesh's first indices; none: all of them.
  std::optional<std::size_t> indexCount = std::nullopt;
};

class Renderer : public Component {
 public:
  // Lower orders are drawn first (further back).
  int sortingOrder = 0;

  const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
  // Replaces the material and drops this renderer's instance, if any.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own instance: a copy of the shared material made on the first call, used from then
  // on; the shared material is left as it is. Needs a shared material.
  Material& material();
  bool hasMaterialInstance() const { return _instance != nullptr; }
  // The material the renderer draws with: its instance if it has one, otherwise the shared one.
  const Material* drawingMaterial() const;

  // World-space box around what the renderer draws.
  virtual BoundingBox bounds() const = 0;
  // Nothing to draw: nullopt.
  virtual std::optional<DrawRequest> MakeDrawRequest() = 0;

 private:
  std::shared_ptr<Material> _sharedMaterial;
  std::shared_ptr<Material> _instance;
};

// The object's world matrix from its transform (position, rotation, lossy scale).
Mat4 WorldMatrix(const GameObject& object);
// Box around a local box after the matrix.
BoundingBox TransformBounds(const Mat4& matrix, BoundingBox local);

}  // namespace pb
