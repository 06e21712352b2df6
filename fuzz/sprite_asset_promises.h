#pragma once
// What every list of the content folder promises about a sprite it accepts: a plain PNG name beside
// the list, a pivot inside the picture and a scale above zero (a zero scale makes an infinite sprite).
#include "collection/sprite_asset.h"
#include "fuzz/fuzz_support.h"

namespace pb::fuzz {

inline void RequireSoundSprite(const SpriteAsset& sprite) {
  PB_FUZZ_REQUIRE(sprite.image.ends_with(".png") && sprite.image.find_first_of("/\\") == std::string::npos);
  PB_FUZZ_REQUIRE(sprite.pivot.x >= 0 && sprite.pivot.x <= 1 && sprite.pivot.y >= 0 && sprite.pivot.y <= 1);
  PB_FUZZ_REQUIRE(sprite.pixelsPerUnit > 0 && sprite.pixelsPerUnit <= 10000);
}

}  // namespace pb::fuzz
