/*
 * Turns a sprite into a four-vertex quad in the object's local space and hands it out as a draw
 * request. SetSprite only stores the sprite and marks the quad stale; the next MakeDrawRequest
 * rebuilds it, and later draws reuse the mesh. LocalBounds supplies both the quad's corners and
 * the box that bounds() carries into world space.
 */
#include "platform/render/sprite_renderer.h"

#include <cassert>

#include "platform/game_object.h"
#include "platform/render/gpu_device.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace pb {
namespace {

// The rect to draw: the sprite's, or the whole texture when it is empty.
IntRect EffectiveRect(const Sprite& sprite) {
  if (sprite.rect.width > 0 && sprite.rect.height > 0) return sprite.rect;
  return {0, 0, sprite.texture ? sprite.texture->width() : 0, sprite.texture ? sprite.texture->height() : 0};
}

}  // namespace

SpriteRenderer::SpriteRenderer() : _quad(std::make_unique<Mesh>()) {}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(std::optional<Sprite> sprite) {
  // The assert vanishes in builds with NDEBUG, so LocalBounds and MakeDrawRequest test the value
  // again before dividing by it.
  assert((!sprite || sprite->pixelsPerUnit > 0) && "a sprite needs positive pixels per unit");
  _sprite = std::move(sprite);
  _quadDirty = true;
}

BoundingBox SpriteRenderer::LocalBounds() const {
  if (!_sprite || !_sprite->texture || _sprite->pixelsPerUnit <= 0) return {};
  const IntRect rect = EffectiveRect(*_sprite);
  const float width = static_cast<float>(rect.width) / _sprite->pixelsPerUnit;
  const float height = static_cast<float>(rect.height) / _sprite->pixelsPerUnit;
  // Puts the pivot at the local origin: a 200 by 100 rect at 100 pixels per unit is 2 by 1 units,
  // and pivot (0.5, 0.5) gives a box from (-1, -0.5) to (1, 0.5).
  const Vec3 min{-_sprite->pivot.x * width, -_sprite->pivot.y * height, 0};
  return {min, min + Vec3{width, height, 0}};
}

BoundingBox SpriteRenderer::bounds() const {
  return TransformBounds(WorldMatrix(gameObject()), LocalBounds());
}

std::optional<DrawRequest> SpriteRenderer::MakeDrawRequest() {
  if (!_sprite || !_sprite->texture || _sprite->pixelsPerUnit <= 0) return std::nullopt;
  if (_quadDirty) {
    const BoundingBox box = LocalBounds();
    const IntRect rect = EffectiveRect(*_sprite);
    const auto textureWidth = static_cast<float>(_sprite->texture->width());
    const auto textureHeight = static_cast<float>(_sprite->texture->height());
    // The rect and the texture coordinates both start at the lower left, so nothing is flipped: x
    // 64 and width 64 in a texture 256 wide give u from 0.25 to 0.5.
    const float u0 = static_cast<float>(rect.x) / textureWidth,
                u1 = static_cast<float>(rect.xMax()) / textureWidth;
    const float v0 = static_cast<float>(rect.y) / textureHeight,
                v1 = static_cast<float>(rect.yMax()) / textureHeight;
    _quad->SetPositions({{box.min.x, box.min.y, 0},
                         {box.max.x, box.min.y, 0},
                         {box.max.x, box.max.y, 0},
                         {box.min.x, box.max.y, 0}});
    _quad->SetUvs({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    // Two triangles share the diagonal from corner 0 to corner 2, both counter-clockwise with x
    // right and y up.
    _quad->SetIndices({0, 1, 2, 0, 2, 3});
    _quadDirty = false;
  }
  const Material* material = drawingMaterial();
  if (material == nullptr) {
    detail::GpuDevice* device = detail::GpuDevice::Require("drawing a sprite");
    if (device == nullptr) return std::nullopt;
    material = device->DefaultSpriteMaterial().get();
  }
  // The request only points to the quad, the material and the texture, so it must be used before
  // the sprite is replaced or the renderer destroyed. Texture and colour travel beside the
  // material, which lets sprites share one unchanged.
  return DrawRequest{_quad.get(), WorldMatrix(gameObject()), material, _sprite->texture.get(), color};
}

}  // namespace pb
