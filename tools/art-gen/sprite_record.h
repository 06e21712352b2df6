#pragma once
// What the game needs to show one generated image as a sprite, and the JSON files that list them.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace pb::art_gen {

struct SpriteRecord {
  std::string image;    // file name, relative to the JSON file that names it
  double pivotX = 0.5;  // 0..1 from the image's left edge
  double pivotY = 0.5;  // 0..1 from the image's bottom edge
  double pixelsPerUnit = 100;
};

// {"image": ..., "pivot": [x, y], "pixelsPerUnit": N}
nlohmann::json ToJson(const SpriteRecord& sprite);

// The pivot of a point given in image pixels from the top-left corner (cairo's coordinates).
SpriteRecord SpriteAt(std::string image, double pixelX, double pixelY, int width, int height,
                      double pixelsPerUnit);

// Empties the folder (making it when missing), so that no picture of an earlier run stays behind.
std::optional<std::string> MakeEmptyFolder(const std::filesystem::path& folder);

// Writes the document with two-space indents and a final line break; an error message on failure.
std::optional<std::string> WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& document);

}  // namespace pb::art_gen
