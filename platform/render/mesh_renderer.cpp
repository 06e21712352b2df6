/*
 * Turns a mesh, a material and the object's transform into a draw request, cutting the index count
 * for reveal materials.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/game_object.h"
#include "platform/render/material.h"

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
  // The request gets a plain pointer that does not keep the mesh alive, so `mesh` must not be
  // dropped before the draw.
  request.mesh = mesh.get();
  request.model = WorldMatrix(gameObject());
  request.material = material;
  // A revealed strip: the triangles wholly past the reveal would only be discarded.
  if (material->revealProperty() >= 0 && !mesh->fractions().empty())
    request.indexCount = mesh->IndexCountUpTo(material->GetFloat(material->revealProperty()));
  return request;
}

}  // namespace pb
