#pragma once
// The in-game pencil's pictures: sprites made from the pencil list's PNG files, each file decoded once.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "collection/sprite_asset.h"
#include "platform/render/sprite_renderer.h"

namespace pb {

class Texture;

class PencilSprites {
 public:
  // `folder` holds the pencil list and its pictures. Without graphics no texture can be made: every
  // sprite is then drawn as nothing.
  PencilSprites(std::filesystem::path folder, bool withTextures)
      : _folder(std::move(folder)), _withTextures(withTextures) {}

  // nullopt for a sprite that names no file, and for a file that cannot be read or decoded (logged once).
  std::optional<Sprite> Get(const SpriteAsset& asset);
  // Where a sprite's picture is, for a load of its own (TextureLoads).
  std::filesystem::path FileOf(const SpriteAsset& asset) const { return _folder / asset.image; }

 private:
  std::shared_ptr<Texture> TextureOf(const std::string& image);

  std::filesystem::path _folder;
  bool _withTextures;
  std::map<std::string, std::shared_ptr<Texture>> _textures;  // null for a file that failed
};

}  // namespace pb
