/*
 * Loads a level and its images as a series of small steps, repeated until one returns true, after
 * which Take collects the result. The first step parses and checks the level and gathers its
 * distinct image names; each later step decodes one of them into the level's image map. The level
 * stays private to the step object until Take hands it over as a shared, read-only asset.
 */
#include "content/level_images.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "content/level_file.h"
#include "platform/files.h"
#include "platform/render/png.h"

namespace pb {
namespace {

// Every image the level names, once each, in the order the level names them.
std::vector<std::string> ImageNames(const LevelFile& level) {
  std::vector<std::string> names;
  const auto add = [&names](const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  add(level.exercise.image);
  for (const PathRecord& path : level.paths) {
    if (path.sprite) add(path.sprite->image);
    for (const SpriteRecord& detail : path.toEnableOnFinish) add(detail.image);
  }
  return names;
}

// Decodes one image into level.images; an empty string, or the fault naming the file.
std::string DecodeLevelImage(LevelFile& level, const std::filesystem::path& levelFolder,
                             const std::string& name) {
  const std::filesystem::path file = levelFolder / name;
  const auto bytes = files::ReadWholeFile(file);
  if (!bytes) return "image " + file.string() + ": cannot be read";
  std::string error;
  auto image = DecodePng(*bytes, error);
  if (!image) return "image " + file.string() + ": " + error;
  // Keyed by the name as the level writes it, not by the joined path, so a record's image string
  // finds it directly.
  level.images.emplace(name, std::make_shared<const Image>(std::move(*image)));
  return {};
}

class LevelFileSteps final : public AssetSteps<LevelFile> {
 public:
  explicit LevelFileSteps(std::filesystem::path file) : _file(std::move(file)) {}

  // A level naming three distinct images takes four calls: one to parse, three to decode. The
  // caller must stop at the first true; after a full load _next has no name left to index.
  bool Step(std::string& error) override {
    if (!_level) {
      LevelFileResult result = LoadLevelFile(_file);
      if (!result.level) {
        error = std::move(result.error);
        return true;
      }
      _level = std::move(result.level);
      _names = ImageNames(*_level);
      return _names.empty();
    }
    error = DecodeLevelImage(*_level, _file.parent_path(), _names[_next++]);
    // Dropping the level makes Take return null after a fault, so a partly decoded level never
    // gets out.
    if (!error.empty()) _level.reset();
    return !error.empty() || _next == _names.size();
  }

  std::shared_ptr<const LevelFile> Take() override {
    if (!_level) return nullptr;
    auto level = std::make_shared<const LevelFile>(std::move(*_level));
    // A moved-from optional still holds a value; without the reset a second Take would return an
    // emptied level instead of null.
    _level.reset();
    return level;
  }

 private:
  const std::filesystem::path _file;
  std::optional<LevelFile> _level;
  std::vector<std::string> _names;
  std::size_t _next = 0;
};

}  // namespace

std::unique_ptr<AssetSteps<LevelFile>> StartLevelFileLoad(std::filesystem::path file) {
  return std::make_unique<LevelFileSteps>(std::move(file));
}

}  // namespace pb
