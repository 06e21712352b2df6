// libFuzzer target: any bytes as an audio configuration. The reader never throws and every volume it
// gives is from 0 to 1, whatever the file said.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "services/audio_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pb::AudioConfig config = pb::LoadAudioConfig(pb::fuzz::AsText(data, size), "audio/default.json");
  for (const float volume : {config.levelWonVolume, config.buttonUISoundVolume, config.colorButtonUIVolume,
                             config.borderStepWonVolume, config.coloringStepWonVolume, config.nextLevelVolume,
                             config.drawingVolume, config.coloringVolume, config.musicVolume})
    PB_FUZZ_REQUIRE(volume >= 0 && volume <= 1);
  return 0;
}
