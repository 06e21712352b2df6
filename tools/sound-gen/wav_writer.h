#pragma once
// Finished sounds as WAV files: RIFF/WAVE, 16-bit PCM, mono.
#include <string>

#include "tools/sound-gen/signal.h"

namespace pb::sound {

// Samples are rounded to 16 bits; anything beyond -1..1 is clamped (the mastering keeps well inside).
std::string EncodeWav(const Signal& samples, int sampleRate);

}  // namespace pb::sound
