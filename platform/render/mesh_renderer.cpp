#include "platform/render/mesh_renderer.h"

#include "platform/game_object.h"

namespace pb {

BoundingBox MeshRenderer::bounds() const {
  const Mat4 world = WorldMatrix(gameObject());
  if (!mesh) return TransformBounds(world, {});
  return TransformBounds(world, mesh->LocalBounds());
}

std::optional<DrawRequest> MeshRenderer::MakeDrawRequest() {
  const Material* material = drawingMaterial();
  if (!mesh || material == nullptr) return std::nullopt;
  DrawRequest request;
  request.mesh = mesh.get();
  request.model = WorldMatrix(gameObject());
  request.material = material;
  return request;
}

}  // namespace pb
