/*
 * Describes generated images as JSON and writes the files that list them. SpriteAt converts a
 * drawing position into a SpriteRecord, ToJson turns that into a list entry, and the two file
 * helpers return an error message or nothing.
 */
#include "tools/art-gen/sprite_record.h"

#include <cmath>
#include <fstream>

namespace pb::art_gen {

nlohmann::json ToJson(const SpriteRecord& sprite) {
  return {{"image", sprite.image},
          {"pivot", {sprite.pivotX, sprite.pivotY}},
          {"pixelsPerUnit", sprite.pixelsPerUnit}};
}

SpriteRecord SpriteAt(std::string image, double pixelX, double pixelY, int width, int height,
                      double pixelsPerUnit) {
  // Rounded, so the lists read cleanly (0.075, not 0.07499999999999996).
  auto fraction = [](double value) { return std::round(value * 1e6) / 1e6; };
  // Y is flipped because image rows count down while pivots count up: on a 320 pixel canvas, the
  // point 24, 296 becomes 0.075, 0.075.
  return {.image = std::move(image),
          .pivotX = fraction(pixelX / width),
          .pivotY = fraction(1.0 - pixelY / height),
          .pixelsPerUnit = pixelsPerUnit};
}

std::optional<std::string> MakeEmptyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  if (!error) std::filesystem::create_directories(folder, error);
  if (error) return "cannot make " + folder.string() + " afresh: " + error.message();
  return std::nullopt;
}

std::optional<std::string> WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& document) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << document.dump(2) << '\n';
  // Closing first flushes the buffer, so a late write error also shows in the check below.
  out.close();
  if (!out) return "cannot write " + file.string();
  return std::nullopt;
}

}  // namespace pb::art_gen
