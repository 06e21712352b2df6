/*
 * Turns a sprite description into a drawable sprite, reading and decoding its PNG on the first
 * request and sharing the texture from a map keyed by picture name afterwards.
 */
#include "pencil/pencil_sprites.h"

#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/render/texture.h"

namespace pb {

std::optional<Sprite> PencilSprites::Get(const SpriteAsset& asset) {
  if (asset.image.empty() || !_withTextures) return std::nullopt;
  std::shared_ptr<Texture> texture = TextureOf(asset.image);
  if (!texture) return std::nullopt;
  return Sprite{.texture = std::move(texture), .pivot = asset.pivot, .pixelsPerUnit = asset.pixelsPerUnit};
}

std::shared_ptr<Texture> PencilSprites::TextureOf(const std::string& image) {
  if (const auto found = _textures.find(image); found != _textures.end()) return found->second;
  const std::filesystem::path file = _folder / image;
  const auto bytes = files::ReadWholeFile(file);
  // Preset for the unread file, where FromPng is not called and so cannot give a reason.
  std::string error = "cannot read the file";
  std::shared_ptr<Texture> texture = bytes ? Texture::FromPng(*bytes, error) : nullptr;
  if (!texture) LogError("pencil picture " + file.string() + ": " + error);
  // A null result is stored too, so the lookup above answers later requests without another read
  // or log line.
  _textures.emplace(image, texture);
  return texture;
}

}  // namespace pb
