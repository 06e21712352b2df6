// libFuzzer target: any bytes as the pencil list, read as the game reads it at start-up. The game always
// gets a pencil to draw with, IDs stay unique, and a list without pencils is logged.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>

#include "collection/pencil_list_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/sprite_asset_promises.h"
#include "platform/error_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pb::PencilConfigs parsed = pb::LoadPencilConfigs(pb::fuzz::AsText(data, size), "pencils.json");
  std::set<std::string> ids;
  for (const pb::PencilData& pencil : parsed.Pencils) {
    PB_FUZZ_REQUIRE(!pencil.ID.empty());
    PB_FUZZ_REQUIRE(ids.insert(pencil.ID).second);
    PB_FUZZ_REQUIRE(pencil.OpenLevel >= 0);
    for (const pb::SpriteAsset* sprite :
         {&pencil.IconInGallery, &pencil.BackInProgress, &pencil.FrontInProgress,
          &pencil.GameplayPencilColorBody, &pencil.GameplayPencilDetails, &pencil.PencilTip, &pencil.Shadow})
      pb::fuzz::RequireSoundSprite(*sprite);
  }

  // The same bytes through the file, as the game reads them: never without a pencil.
  const std::filesystem::path file = pb::fuzz::ScratchFolder() / "pencils.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const pb::ErrorLogCapture log;
  const pb::PencilConfigs loaded = pb::LoadPencilListOrPlain(file);
  PB_FUZZ_REQUIRE(!loaded.Pencils.empty());
  if (parsed.Pencils.empty()) {
    PB_FUZZ_REQUIRE(loaded.Pencils.size() == 1 && loaded.Pencils.front().ID == pb::PlainPencil().ID);
    PB_FUZZ_REQUIRE(log.Contains("playing with the plain pencil"));
  } else {
    PB_FUZZ_REQUIRE(loaded.Pencils.size() == parsed.Pencils.size());
  }
  return 0;
}
