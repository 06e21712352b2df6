#include "platform/audio/ogg_vorbis.h"

#include <climits>
#include <memory>
#include <vector>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace pb {
namespace {

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
// The decoder's working memory: set-up tables and per-frame scratch, a few hundred kilobytes for a clip.
constexpr std::size_t kFirstArenaBytes = 256u << 10;
constexpr std::size_t kMaxArenaBytes = 16u << 20;

struct VorbisCloser {
  void operator()(stb_vorbis* stream) const { stb_vorbis_close(stream); }
};

}  // namespace

std::optional<WavClip> DecodeOggVorbis(std::string_view bytes, std::string& error) {
  if (bytes.size() < 4 || bytes.substr(0, 4) != "OggS") {
    error = "not an Ogg file";
    return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "the file is too large";
    return std::nullopt;
  }
  // The decoder works inside a buffer of ours: its memory stays bounded, and nothing is left allocated
  // when it gives up on a broken stream halfway through its set-up.
  std::vector<char> arena(kFirstArenaBytes);
  std::unique_ptr<stb_vorbis, VorbisCloser> stream;
  int openError = 0;
  for (;;) {
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    stream.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &openError, &alloc));
    if (stream || openError != VORBIS_outofmem || arena.size() >= kMaxArenaBytes) break;
    arena.resize(arena.size() * 2);
  }
  if (!stream) {
    error = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(openError) + ")";
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
  if (info.channels < 1 || info.channels > 2) {
    error = "unsupported channel count " + std::to_string(info.channels);
    return std::nullopt;
  }
  const int sampleRate = static_cast<int>(std::min<unsigned>(info.sample_rate, kMaxSampleRate + 1u));
  if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
    error = "sample rate out of range: " + std::to_string(info.sample_rate);
    return std::nullopt;
  }
  // The length comes from the last page's position, so the size is known before anything is decoded.
  const std::size_t frames = stb_vorbis_stream_length_in_samples(stream.get());
  if (frames == 0) {
    error = "the clip has no samples";
    return std::nullopt;
  }
  const auto channels = static_cast<std::size_t>(info.channels);
  if (frames > kMaxOggSamples / channels) {
    error = "the clip is too long: " + std::to_string(frames) + " frames";
    return std::nullopt;
  }
  WavClip clip{.sampleRate = sampleRate, .channels = info.channels, .samples = {}};
  clip.samples.resize(frames * channels);
  const int decoded = stb_vorbis_get_samples_short_interleaved(
      stream.get(), info.channels, clip.samples.data(), static_cast<int>(clip.samples.size()));
  if (decoded <= 0) {
    error = "the audio data cannot be decoded";
    return std::nullopt;
  }
  clip.samples.resize(static_cast<std::size_t>(decoded) * channels);
  return clip;
}

}  // namespace pb
