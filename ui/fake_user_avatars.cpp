#include "ui/fake_user_avatars.h"

#include "collection/sprite_asset.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"

namespace pb {

std::shared_ptr<Texture> FakeUserAvatars::TextureOf(const SpriteAsset& avatar) {
  if (avatar.image.empty() || !graphics::HasContext()) return nullptr;
  if (const auto known = _textures.find(avatar.image); known != _textures.end()) return known->second;
  const std::filesystem::path file = _usersFolder / avatar.image;
  const auto bytes = files::ReadWholeFile(file);
  std::string error;
  std::shared_ptr<Texture> texture = bytes ? Texture::FromPng(*bytes, error) : nullptr;
  if (!texture)
    LogError("fake user avatar " + file.string() + ": " + (bytes ? error : "cannot read the file"));
  _textures.emplace(avatar.image, texture);
  return texture;
}

}  // namespace pb
