#include "platform/audio/audio_clip.h"

#include <optional>
#include <system_error>

#include "platform/audio/ogg_vorbis.h"
#include "platform/audio/wav.h"
#include "platform/error_log.h"
#include "platform/files.h"

namespace pb {
namespace {

void LogBrokenClip(std::string_view name, std::string_view reason) {
  LogError("audio clip " + std::string(name) + ": " + std::string(reason));
}

}  // namespace

std::shared_ptr<const AudioClip> DecodeAudioClip(std::string_view bytes, std::string_view name) {
  std::string error;
  std::optional<WavClip> pcm;
  if (bytes.starts_with("RIFF")) {
    pcm = DecodeWav(bytes, error);
  } else if (bytes.starts_with("OggS")) {
    pcm = DecodeOggVorbis(bytes, error);
  } else {
    error = "neither a WAV nor an Ogg Vorbis file";
  }
  if (!pcm) {
    LogBrokenClip(name, error);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(AudioClip{std::move(*pcm), std::string(name)});
}

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    LogBrokenClip(file.string(), "missing or unreadable");
    return nullptr;
  }
  if (size > kMaxAudioFileBytes) {
    LogBrokenClip(file.string(), "the file is too large: " + std::to_string(size) + " bytes");
    return nullptr;
  }
  const auto bytes = files::ReadWholeFile(file);
  if (!bytes) {
    LogBrokenClip(file.string(), "missing or unreadable");
    return nullptr;
  }
  return DecodeAudioClip(*bytes, file.string());
}

}  // namespace pb
