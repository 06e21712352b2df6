// libFuzzer target: any bytes as the classic level list. The reader never throws, gives either a list
// or an error, and every key of a list it accepts stays inside the levels folder.
#include <cstddef>
#include <cstdint>

#include "content/level_file.h"
#include "fuzz/fuzz_support.h"
#include "levels/level_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pb::LevelSequenceResult result = pb::ParseLevelSequence(pb::fuzz::AsText(data, size), "classic.json");
  PB_FUZZ_REQUIRE(result.sequence.has_value() != !result.error.empty());
  if (!result.sequence) return 0;
  PB_FUZZ_REQUIRE(!result.sequence->listOfLevels.empty());
  for (const std::string& key : result.sequence->listOfLevels) {
    PB_FUZZ_REQUIRE(!key.empty());
    PB_FUZZ_REQUIRE(pb::IsContainedRelativePath(key));
  }
  return 0;
}
