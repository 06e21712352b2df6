#pragma once
// The fake users' avatars as textures: each avatar's PNG in the users' folder is read and decoded on its
// first use and kept for the run, so a user met again costs nothing.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace pb {

class Texture;
struct SpriteAsset;

class FakeUserAvatars {
 public:
  explicit FakeUserAvatars(std::filesystem::path usersFolder) : _usersFolder(std::move(usersFolder)) {}

  // Null without a graphics context, for a user without an avatar, and for a file that is missing or
  // broken (logged the first time).
  std::shared_ptr<Texture> TextureOf(const SpriteAsset& avatar);

 private:
  std::filesystem::path _usersFolder;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;  // by file name; null: failed
};

}  // namespace pb
