#pragma once
// A picture the game shows as a sprite, as the content lists name it: a PNG file beside the list, its
// pivot and its scale.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/math.h"

namespace pb {

struct SpriteAsset {
  std::string image;       // file name, relative to the folder of the list that names it
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the image's lower-left corner
  float pixelsPerUnit = 100;

  friend bool operator==(const SpriteAsset&, const SpriteAsset&) = default;
};

// Reads {"image": "name.png", "pivot": [x, y], "pixelsPerUnit": N}; the pivot and the scale may be left
// out. nullopt with the reason in `error` when the value is not such a record.
std::optional<SpriteAsset> ReadSpriteAsset(const nlohmann::json& value, std::string& error);

}  // namespace pb
