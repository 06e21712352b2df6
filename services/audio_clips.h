#pragma once
// One audio configuration with its clips decoded: what the audio service plays.
#include <filesystem>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "services/audio_config.h"

namespace pb {

struct AudioConfigClips {
  AudioConfig config;  // the clip names and the volumes
  std::shared_ptr<const AudioClip> levelWonSound;
  std::shared_ptr<const AudioClip> buttonUISound;
  std::shared_ptr<const AudioClip> colorButtonUISound;
  std::shared_ptr<const AudioClip> borderStepWonSound;
  std::shared_ptr<const AudioClip> coloringStepWonSound;
  std::shared_ptr<const AudioClip> nextLevelSound;
  std::shared_ptr<const AudioClip> drawingClip;
  std::shared_ptr<const AudioClip> coloringClip;
  std::shared_ptr<const AudioClip> backgroundMusic;
  std::shared_ptr<const AudioClip> failSound;
  std::shared_ptr<const AudioClip> hintClip;
};

// Reads the configuration file and decodes its clips, named relative to the file's folder. A missing or
// broken file or clip is logged and leaves that clip absent (nothing plays for it); volumes fall back to 1.
AudioConfigClips LoadAudioConfigClips(const std::filesystem::path& configFile);

}  // namespace pb
