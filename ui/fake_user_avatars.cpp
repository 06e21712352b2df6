/*
 * Turns an avatar's file name into a texture, either through the loader when one was given or by
 * reading and decoding the PNG on the spot. Only the second way uses the _textures map.
 */
#include "ui/fake_user_avatars.h"

#include "collection/sprite_asset.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/texture_loads.h"

namespace pb {
namespace {

// The content pipeline draws every avatar at this size.
constexpr PixelSize kAvatarPixels{128, 128};

}  // namespace

std::shared_ptr<Texture> FakeUserAvatars::TextureOf(const SpriteAsset& avatar) {
  // Tested before the map is touched, so a call without a graphics context is not remembered as a
  // failed avatar.
  if (avatar.image.empty() || !graphics::HasContext()) return nullptr;
  if (_loads != nullptr) return _loads->Placeholder(_usersFolder / avatar.image, kAvatarPixels);
  if (const auto known = _textures.find(avatar.image); known != _textures.end()) return known->second;
  const std::filesystem::path file = _usersFolder / avatar.image;
  const auto bytes = files::ReadWholeFile(file);
  std::string error;
  std::shared_ptr<Texture> texture = bytes ? Texture::FromPng(*bytes, error) : nullptr;
  if (!texture)
    LogError("fake user avatar " + file.string() + ": " + (bytes ? error : "cannot read the file"));
  // A failure is stored as null, so a broken file is read and logged once.
  _textures.emplace(avatar.image, texture);
  return texture;
}

}  // namespace pb
