/*
 * Builds a WAV file in memory as a 44-byte header followed by the samples, writing numbers byte by
 * byte, low byte first, whatever the host's byte order.
 */
#include "tools/sound-gen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pb::sound {
namespace {

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::string EncodeWav(const Signal& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  std::string out = "RIFF";
  // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float sample : samples) {
    // Scaling by 32767 keeps both ends symmetric: 1 gives 32767 and -1 gives -32767.
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
  }
  return out;
}

}  // namespace pb::sound
