#include "collection/sprite_asset.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pb {

namespace {

constexpr std::size_t kMaxImageName = 255;
// Below one pixel per unit a sprite would be larger than the world it is drawn in (and a tiny value would
// round to 0 as a float, a division by zero later).
constexpr double kMinPixelsPerUnit = 1;
constexpr double kMaxPixelsPerUnit = 10000;

// A plain file name in the list's own folder: no folders, no way out of it.
bool IsPlainPngName(const std::string& name) {
  const std::string_view suffix = ".png";
  return name.size() > suffix.size() && name.size() <= kMaxImageName &&
         name.find_first_of("/\\") == std::string::npos && name.front() != '.' &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ReadFraction(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!(number >= 0 && number <= 1)) return false;
  out = static_cast<float>(number);
  return true;
}

}  // namespace

std::optional<SpriteAsset> ReadSpriteAsset(const nlohmann::json& value, std::string& error) {
  if (!value.is_object()) {
    error = "expected a sprite {\"image\", \"pivot\", \"pixelsPerUnit\"}";
    return std::nullopt;
  }
  SpriteAsset sprite;
  const auto image = value.find("image");
  if (image == value.end() || !image->is_string() || !IsPlainPngName(image->get<std::string>())) {
    error = "image: expected the name of a .png file beside the list";
    return std::nullopt;
  }
  sprite.image = image->get<std::string>();
  if (const auto pivot = value.find("pivot"); pivot != value.end()) {
    if (!pivot->is_array() || pivot->size() != 2 || !ReadFraction((*pivot)[0], sprite.pivot.x) ||
        !ReadFraction((*pivot)[1], sprite.pivot.y)) {
      error = "pivot: expected [x, y] with both from 0 to 1";
      return std::nullopt;
    }
  }
  if (const auto scale = value.find("pixelsPerUnit"); scale != value.end()) {
    const double number = scale->is_number() ? scale->get<double>() : 0;
    if (!(number >= kMinPixelsPerUnit && number <= kMaxPixelsPerUnit)) {
      error = "pixelsPerUnit: expected a number from 1 to 10000";
      return std::nullopt;
    }
    sprite.pixelsPerUnit = static_cast<float>(number);
  }
  return sprite;
}

}  // namespace pb
