#include "services/audio_clips.h"

#include <map>

#include "platform/error_log.h"
#include "platform/files.h"

namespace pb {
namespace {

struct ClipSlot {
  std::string AudioConfig::*name;
  std::shared_ptr<const AudioClip> AudioConfigClips::*clip;
};

constexpr ClipSlot kClipSlots[] = {
    {&AudioConfig::levelWonSound, &AudioConfigClips::levelWonSound},
    {&AudioConfig::buttonUISound, &AudioConfigClips::buttonUISound},
    {&AudioConfig::colorButtonUISound, &AudioConfigClips::colorButtonUISound},
    {&AudioConfig::borderStepWonSound, &AudioConfigClips::borderStepWonSound},
    {&AudioConfig::coloringStepWonSound, &AudioConfigClips::coloringStepWonSound},
    {&AudioConfig::nextLevelSound, &AudioConfigClips::nextLevelSound},
    {&AudioConfig::drawingClip, &AudioConfigClips::drawingClip},
    {&AudioConfig::coloringClip, &AudioConfigClips::coloringClip},
    {&AudioConfig::backgroundMusic, &AudioConfigClips::backgroundMusic},
    {&AudioConfig::failSound, &AudioConfigClips::failSound},
    {&AudioConfig::hintClip, &AudioConfigClips::hintClip},
};

}  // namespace

AudioConfigClips LoadAudioConfigClips(const std::filesystem::path& configFile) {
  AudioConfigClips loaded;
  const auto json = files::ReadWholeFile(configFile);
  if (!json) {
    LogError("audio configuration " + configFile.string() + ": missing or unreadable; no sounds");
    return loaded;
  }
  loaded.config = LoadAudioConfig(*json, configFile.string());
  // A file named by several fields is decoded (and reported) once.
  std::map<std::string, std::shared_ptr<const AudioClip>> decoded;
  for (const ClipSlot& slot : kClipSlots) {
    const std::string& name = loaded.config.*slot.name;
    if (name.empty()) continue;
    auto found = decoded.find(name);
    if (found == decoded.end())
      found = decoded.emplace(name, LoadAudioClip(configFile.parent_path() / name)).first;
    loaded.*slot.clip = found->second;
  }
  return loaded;
}

}  // namespace pb
