#pragma once
// Draws a Mesh with the renderer's material at the object's transform.
#include <memory>
#include <optional>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace pb {

class MeshRenderer final : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;

  BoundingBox bounds() const override;
  // Nothing without a mesh or a material.
  std::optional<DrawRequest> MakeDrawRequest() override;
};

}  // namespace pb
