// libFuzzer target: any bytes as the large-picture list, read beside one real gallery icon so that the
// icon names reach the PNG decoder. Nothing is fatal: every record kept has what the gallery needs.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "levels/large_levels_configs.h"
#include "platform/preferences_store.h"
#include "platform/render/png.h"

namespace {

// The list file's path; its folder holds "icon.png", a small valid icon.
const std::string& ListFile() {
  static const std::string file = [] {
    pb::Image icon = pb::Image::Blank(4, 3, pb::ImageFormat::rgba32);
    icon.SetPixel(1, 2, {200, 40, 10, 255});
    std::ofstream(pb::fuzz::ScratchFolder() / "icon.png", std::ios::binary) << pb::EncodePng(icon);
    return (pb::fuzz::ScratchFolder() / "large.json").string();
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pb::PreferencesStore preferences;
  pb::LargeLevelsConfigs configs =
      pb::LoadLargeLevelsConfigs(pb::fuzz::AsText(data, size), ListFile(), preferences);
  for (const pb::LargeLevelData& level : configs.levels) {
    PB_FUZZ_REQUIRE(!level.ID.empty());
    PB_FUZZ_REQUIRE(!level.Level.empty());
    PB_FUZZ_REQUIRE(level.OpenLevel >= 0);
    const pb::Image& icon = level.DefaultIconInGallery;
    if (!icon.empty()) {
      PB_FUZZ_REQUIRE(icon.width == 4 && icon.height == 3);  // only the real icon can decode
    }
  }
  // Progress is stored under keys made of the ID, which may be any text the list holds.
  for (pb::LargeLevelData& level : configs.levels) level.SetPathIndex(7);
  for (const pb::LargeLevelData& level : configs.levels) {
    PB_FUZZ_REQUIRE(level.CurrentPathIndex() == 7);
  }
  return 0;
}
