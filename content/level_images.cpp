#include "content/level_images.h"

#include "content/level_file.h"
#include "platform/files.h"
#include "platform/render/png.h"

namespace pb {

std::string DecodeLevelImages(LevelFile& level, const std::filesystem::path& levelFolder) {
  std::vector<std::string> names;
  if (!level.exercise.image.empty()) names.push_back(level.exercise.image);
  for (const PathRecord& path : level.paths) {
    if (path.sprite) names.push_back(path.sprite->image);
    for (const SpriteRecord& detail : path.toEnableOnFinish) names.push_back(detail.image);
  }
  for (const std::string& name : names) {
    if (name.empty() || level.images.count(name)) continue;
    const std::filesystem::path file = levelFolder / name;
    const auto bytes = files::ReadWholeFile(file);
    if (!bytes) return "image " + file.string() + ": cannot be read";
    std::string error;
    auto image = DecodePng(*bytes, error);
    if (!image) return "image " + file.string() + ": " + error;
    level.images.emplace(name, std::make_shared<const Image>(std::move(*image)));
  }
  return {};
}

}  // namespace pb
