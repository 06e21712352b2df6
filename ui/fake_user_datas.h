#pragma once
// The invented players shown on the final card and the level's task panel: a nickname and an avatar.
#include <string>
#include <string_view>
#include <vector>

#include "collection/sprite_asset.h"

namespace pb {

struct FakeUserData {
  std::string Nickname;
  SpriteAsset Avatar;
};

// Parses the fake users' list file. A broken file gives an empty list; a bad entry or a repeated
// nickname is skipped. Each problem, and an empty result, is logged; the caller chooses the fallback.
std::vector<FakeUserData> LoadFakeUserDatas(std::string_view json, std::string_view fileName);

}  // namespace pb
