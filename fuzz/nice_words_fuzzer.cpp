// libFuzzer target: any bytes as the praise words' list. Every word kept is a sound sprite, and a list
// left without words is logged.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/sprite_asset_promises.h"
#include "platform/error_log.h"
#include "ui/builders/nice_words_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pb::ErrorLogCapture log;
  const std::vector<pb::SpriteAsset> words =
      pb::ReadNiceWordAssets(pb::fuzz::AsText(data, size), "nice_words/nice_words.json");
  for (const pb::SpriteAsset& word : words) pb::fuzz::RequireSoundSprite(word);
  if (words.empty()) PB_FUZZ_REQUIRE(!log.Lines().empty());
  return 0;
}
