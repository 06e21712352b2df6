// libFuzzer target: any bytes through the SVG reader and the conversion to a level. Besides crashes and
// undefined behaviour it catches levels the game would refuse: ConvertSvgText checks each one with the
// game's level reader, and a picture the importer accepted must never fail there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/level-import/importer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool large : {false, true}) {
    const pb::level_import::ConvertResult result =
        pb::level_import::ConvertSvgText(text, "fuzz", {large, {}});
    if (!result.converted && result.error.starts_with("the level made from it is not valid")) std::abort();
  }
  return 0;
}
