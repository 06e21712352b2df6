/*
 * Turns the generated decoration pictures into textures and hands them out in one DecorationArt,
 * with a separate path for the win banner's word. Both functions ask for a graphics context before
 * they make a texture, and give back null pointers without one.
 */
#include "content/decoration_art.h"

#include "content/decoration_images.h"
#include "platform/error_log.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace pb {

namespace {

constexpr Color kWrongLineRed{0.93f, 0.22f, 0.24f, 0.9f};

std::shared_ptr<Texture> White() {
  Image white = Image::Blank(4, 4, ImageFormat::rgba32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) white.SetPixel(x, y, {255, 255, 255, 255});
  return Texture::FromImage(white);
}

}  // namespace

DecorationArt MakeDecorationArt() {
  DecorationArt art;
  if (!graphics::HasContext()) return art;
  using namespace decoration_art;
  art.dot = Texture::FromImage(DotImage(kDotPixels));
  art.ring = Texture::FromImage(RingImage(kMarkerPixels, 0.3f));
  art.flag = Texture::FromImage(FlagImage(kMarkerPixels));
  art.puff = Texture::FromImage(PuffImage(64));
  art.confetti = Texture::FromImage(ConfettiImage(16));
  art.sparkle = Texture::FromImage(SparkleImage(64));
  art.ribbon = Texture::FromImage(RibbonImage(kRibbonWidth, kRibbonHeight));
  art.stroke = graphics::CreateDefaultSpriteMaterial();
  // The dash picture is handed out only inside this material; the other pictures go out as plain
  // textures.
  art.stroke->SetTexture("_MainTex", Texture::FromImage(DashImage(64, 16)));
  art.stroke->SetColor("_Color", kWrongLineRed);
  return art;
}

std::shared_ptr<Texture> MakeWordTexture(const Image& word) {
  // The context is tested first, so an empty word is logged only when a picture could have been
  // made.
  if (!graphics::HasContext()) return nullptr;
  if (!word.empty()) return Texture::FromImage(word);
  LogError("win banner: the completed word could not be drawn; a plain picture stands in");
  return White();
}

}  // namespace pb
