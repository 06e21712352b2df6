#pragma once
// One set of the game's sounds: a clip and a volume for each thing the audio service plays.
//
// Clips are file names relative to the configuration file's folder; an empty name means "no clip".
// Volumes are from 0 to 1.
#include <string>
#include <string_view>

namespace pb {

struct AudioConfig {
  std::string levelWonSound;
  float levelWonVolume = 1;
  std::string buttonUISound;
  float buttonUISoundVolume = 1;
  std::string colorButtonUISound;
  float colorButtonUIVolume = 1;
  std::string borderStepWonSound;
  float borderStepWonVolume = 1;
  std::string coloringStepWonSound;
  float coloringStepWonVolume = 1;
  std::string nextLevelSound;
  float nextLevelVolume = 1;
  std::string drawingClip;
  float drawingVolume = 1;
  std::string coloringClip;
  float coloringVolume = 1;
  std::string backgroundMusic;
  float musicVolume = 1;
  std::string failSound;
  std::string hintClip;

  bool operator==(const AudioConfig&) const = default;
};

// Reads an audio configuration file ("pencilbox-audio-config", version 1). A missing or bad field is
// logged with the file and the field's name and keeps its default (volume 1, no clip); a file that is not
// such a configuration is logged and gives all defaults.
AudioConfig LoadAudioConfig(std::string_view json, std::string_view fileName);

}  // namespace pb
