/*
 * Turns clip bytes into a shared AudioClip, choosing the decoder by the first four bytes;
 * LoadAudioClip checks a file's size, reads it and hands the bytes to the same decoding.
 */
#include "platform/audio/audio_clip.h"

#include <optional>
#include <system_error>

#include "platform/audio/ogg_vorbis.h"
#include "platform/audio/wav.h"
#include "platform/files.h"

namespace pb {

std::shared_ptr<const AudioClip> DecodeAudioClip(std::string_view bytes, std::string_view name,
                                                 std::string& error) {
  std::optional<WavClip> pcm;
  if (bytes.starts_with("RIFF")) {
    pcm = DecodeWav(bytes, error);
  } else if (bytes.starts_with("OggS")) {
    pcm = DecodeOggVorbis(bytes, error);
  } else {
    error = "neither a WAV nor an Ogg Vorbis file";
  }
  // Reached with no samples for an unknown signature as well as for a failed decode.
  if (!pcm) return nullptr;
  return std::make_shared<const AudioClip>(AudioClip{std::move(*pcm), std::string(name)});
}

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file, std::string& error) {
  std::error_code sizeError;
  // The error_code overload reports a missing file here instead of throwing.
  const auto size = std::filesystem::file_size(file, sizeError);
  if (sizeError) {
    error = "missing or unreadable";
    return nullptr;
  }
  // The limit itself passes: 67108864 bytes is accepted, one more is refused.
  if (size > kMaxAudioFileBytes) {
    error = "the file is too large: " + std::to_string(size) + " bytes";
    return nullptr;
  }
  const auto bytes = files::ReadWholeFile(file);
  if (!bytes) {
    error = "missing or unreadable";
    return nullptr;
  }
  return DecodeAudioClip(*bytes, file.string(), error);
}

}  // namespace pb
