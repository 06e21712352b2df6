#pragma once
// Draws a sprite: a rectangle of a texture, placed by its pivot and sized by pixels per unit.
#include <memory>
#include <optional>

#include "platform/render/renderer.h"

namespace pb {

struct Sprite {
  std::shared_ptr<Texture> texture;
  IntRect rect{};          // in texture pixels from the lower-left; empty: the whole texture
  Vec2 pivot{0.5f, 0.5f};  // within the rect, 0..1 from its lower-left corner
  float pixelsPerUnit = 100;
};

class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  // Multiplies the material's "_Color".
  Color color = Color::White();

  const std::optional<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::optional<Sprite> sprite);

  // Without a sprite: an empty box at the object's position.
  BoundingBox bounds() const override;
  // Draws with the built-in sprite material when no material is set.
  std::optional<DrawRequest> MakeDrawRequest() override;

 private:
  BoundingBox LocalBounds() const;

  std::optional<Sprite> _sprite;
  std::unique_ptr<Mesh> _quad;
  bool _quadDirty = true;
};

}  // namespace pb
