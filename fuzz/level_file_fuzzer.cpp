// libFuzzer target: any bytes as a level file. The reader never throws, gives either a level or an
// error, and a level it accepts has the shape the scene code relies on.
#include <cstddef>
#include <cstdint>

#include "content/level_file.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsOutline(const std::vector<pb::Vec2>& outline) { return outline.empty() || outline.size() >= 3; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pb::LevelFileResult result = pb::ParseLevelFile(pb::fuzz::AsText(data, size), "fuzz.json");
  PB_FUZZ_REQUIRE(result.level.has_value() != !result.error.empty());
  if (!result.level) return 0;
  const pb::LevelFile& level = *result.level;
  PB_FUZZ_REQUIRE(!level.paths.empty());
  PB_FUZZ_REQUIRE(level.images.empty());  // the loader fills them, never the parser
  for (const pb::PathRecord& path : level.paths) {
    PB_FUZZ_REQUIRE(path.points.size() >= 4 && path.points.size() % 3 == 1);
    PB_FUZZ_REQUIRE(IsOutline(path.outline));
    PB_FUZZ_REQUIRE(IsOutline(path.fenceOutline));
    if (path.sprite) PB_FUZZ_REQUIRE(pb::IsContainedRelativePath(path.sprite->image));
    for (const pb::SpriteRecord& detail : path.toEnableOnFinish)
      PB_FUZZ_REQUIRE(pb::IsContainedRelativePath(detail.image));
  }
  if (!level.exercise.image.empty()) PB_FUZZ_REQUIRE(pb::IsContainedRelativePath(level.exercise.image));
  return 0;
}
