#pragma once
// The textures of the line decorations and win effects, made once when the gameplay components are
// built and shared by every copy (each border path's wrong line, both spreading effects...).
#include <memory>

#include "platform/render/image.h"

namespace pb {

class Material;
class Texture;

struct DecorationArt {
  std::shared_ptr<Texture> dot;
  std::shared_ptr<Texture> ring;
  std::shared_ptr<Texture> flag;
  std::shared_ptr<Texture> puff;
  std::shared_ptr<Texture> confetti;
  std::shared_ptr<Texture> sparkle;
  std::shared_ptr<Texture> ribbon;
  // The wrong line's dashes: the sprite shader over the dash picture, tinted red.
  std::shared_ptr<Material> stroke;
};

// Without a graphics context nothing can be made and every member is null: the decorations still work,
// they just draw nothing.
DecorationArt MakeDecorationArt();
// The win banner's word; one that came out empty (no font, no text) is logged and stands in as a plain
// white picture. Null without a graphics context.
std::shared_ptr<Texture> MakeWordTexture(const Image& word);

// Texture sizes in pixels, from which the builders size their sprites.
namespace decoration_art {
inline constexpr int kDotPixels = 64;
inline constexpr int kMarkerPixels = 96;
inline constexpr int kRibbonWidth = 512;
inline constexpr int kRibbonHeight = 96;
}  // namespace decoration_art

}  // namespace pb
