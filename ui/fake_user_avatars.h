#pragma once
// The fake users' avatars as textures: each avatar's PNG in the users' folder is read and decoded on its
// first use and kept for the run, so a user met again costs nothing.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace pb {

class Texture;
class TextureLoads;
struct SpriteAsset;

class FakeUserAvatars {
 public:
  // With `loads`, an avatar is loaded when first asked for and drawn from when it arrives; without,
  // it is read at once.
  explicit FakeUserAvatars(std::filesystem::path usersFolder, TextureLoads* loads = nullptr)
      : _usersFolder(std::move(usersFolder)), _loads(loads) {}

  // Null without a graphics context, for a user without an avatar, and for a file that is missing or
  // broken (logged the first time).
  std::shared_ptr<Texture> TextureOf(const SpriteAsset& avatar);

 private:
  std::filesystem::path _usersFolder;
  TextureLoads* _loads;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;  // by file name; null: failed
};

}  // namespace pb
