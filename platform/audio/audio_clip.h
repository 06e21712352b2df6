#pragma once
// A sound decoded into 16-bit PCM, ready for an audio source: from WAV or Ogg Vorbis bytes.
//
// Clips are shared, immutable values: several sources may play the same clip at once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/wav.h"

namespace pb {

// Decoded samples with the name log lines give the clip (usually its file name).
struct AudioClip : WavClip {
  std::string name;
};

// The largest clip file read from disk; larger files are refused before they are read.
inline constexpr std::size_t kMaxAudioFileBytes = 64u << 20;

// Decodes WAV (RIFF) or Ogg Vorbis bytes, told apart by their signature. A broken, unsupported or oversized
// clip gives null with `error` set to why; the caller reports it (the asset loader logs failed loads).
std::shared_ptr<const AudioClip> DecodeAudioClip(std::string_view bytes, std::string_view name,
                                                 std::string& error);

// Reads and decodes a clip file, named by its path; a missing or unreadable file fails like a broken one.
std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file, std::string& error);

}  // namespace pb
