#pragma once
// Ogg Vorbis files decoded into 16-bit samples, in the same form as WAV files (platform/audio/wav.h).
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/wav.h"

namespace pb {

// The most samples (all channels) a decoded clip may hold; checked from the stream's header before decoding.
inline constexpr std::size_t kMaxOggSamples = 32u << 20;

// The decoded clip, or nullopt with `error` set to why the bytes are not a clip the game can play.
std::optional<WavClip> DecodeOggVorbis(std::string_view bytes, std::string& error);

}  // namespace pb
