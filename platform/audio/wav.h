#pragma once
// WAV files (RIFF/WAVE, uncompressed PCM) decoded into 16-bit samples for the audio sources.
//
// Reads 8-bit unsigned and 16-bit signed integer PCM and 32-bit float PCM, mono or stereo, plain or
// extensible format headers; unknown chunks are skipped. Anything else is refused with a reason.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct WavClip {
  int sampleRate = 0;
  int channels = 0;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved, channels per frame

  std::size_t FrameCount() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

// The largest sample data a clip may carry (the longest music loop is far below it).
inline constexpr std::size_t kMaxWavDataBytes = 64u << 20;

// The decoded clip, or nullopt with `error` set to why the bytes are not a clip the game can play.
std::optional<WavClip> DecodeWav(std::string_view bytes, std::string& error);

}  // namespace pb
