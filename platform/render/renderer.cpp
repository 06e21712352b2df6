/*
 * Keeps a renderer's shared material and its private copy, made on demand, and computes the world
 * matrices and axis-aligned world boxes that renderers need.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cassert>

#include "platform/game_object.h"
#include "platform/render/material.h"

namespace pb {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _sharedMaterial = std::move(material);
  // The old instance was copied from the previous material; if kept, drawingMaterial() would go on
  // returning it instead of the new one.
  _instance.reset();
}

Material& Renderer::material() {
  if (!_instance) {
    assert(_sharedMaterial && "material() of a renderer without a material");
    _instance =
        _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial) : std::make_shared<Material>(nullptr);
  }
  return *_instance;
}

const Material* Renderer::drawingMaterial() const {
  return _instance ? _instance.get() : _sharedMaterial.get();
}

Mat4 WorldMatrix(const GameObject& object) {
  const Transform& transform = object.transform();
  return Mat4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
}

BoundingBox TransformBounds(const Mat4& matrix, BoundingBox local) {
  BoundingBox box;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the index picks max or min on one axis: corner 5 is (max.x, min.y, max.z). After
    // a rotation any corner can be the outermost.
    const Vec3 p = TransformPoint(
        matrix, {(corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                 (corner & 4) ? local.max.z : local.min.z});
    // The first corner seeds the box; growing from a zero box would pull the world origin into it.
    if (corner == 0) {
      box = {p, p};
      continue;
    }
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  return box;
}

}  // namespace pb
