#include "services/audio_clips.h"

#include <algorithm>

#include "platform/files.h"

namespace pb {
namespace {

struct ClipSlot {
  std::string AudioConfig::*name;
  AudioClipField clip;
};

// In loading order: what the player hears first (taps, drawing, steps) before the rarer sounds. The music,
// by far the longest clip, comes after all of these.
constexpr ClipSlot kShortClipSlots[] = {
    {&AudioConfig::buttonUISound, &AudioConfigClips::buttonUISound},
    {&AudioConfig::colorButtonUISound, &AudioConfigClips::colorButtonUISound},
    {&AudioConfig::drawingClip, &AudioConfigClips::drawingClip},
    {&AudioConfig::coloringClip, &AudioConfigClips::coloringClip},
    {&AudioConfig::borderStepWonSound, &AudioConfigClips::borderStepWonSound},
    {&AudioConfig::coloringStepWonSound, &AudioConfigClips::coloringStepWonSound},
    {&AudioConfig::levelWonSound, &AudioConfigClips::levelWonSound},
    {&AudioConfig::nextLevelSound, &AudioConfigClips::nextLevelSound},
    {&AudioConfig::failSound, &AudioConfigClips::failSound},
    {&AudioConfig::hintClip, &AudioConfigClips::hintClip},
};
constexpr ClipSlot kMusicSlot{&AudioConfig::backgroundMusic, &AudioConfigClips::backgroundMusic};

}  // namespace

void RegisterAudioAssetTypes(AssetLoader& assets) {
  assets.RegisterType<AudioConfig>([](const std::string& key, std::string& error) {
    const auto json = files::ReadWholeFile(key);
    if (!json) {
      error = "audio configuration missing or unreadable; no sounds";
      return std::shared_ptr<const AudioConfig>();
    }
    return std::make_shared<const AudioConfig>(LoadAudioConfig(*json, key));
  });
  assets.RegisterType<AudioClip>([](const std::string& key, std::string& error) {
    auto clip = LoadAudioClip(key, error);
    if (!clip) error = "audio clip: " + error;
    return clip;
  });
}

AudioConfigLoad::AudioConfigLoad(AudioConfigClips ready) : _started(true), _clips(std::move(ready)) {}

AudioConfigLoad::AudioConfigLoad(AssetLoader& assets, std::filesystem::path configFile)
    : _assets(&assets), _configFile(std::move(configFile)) {}

AudioConfigLoad::~AudioConfigLoad() {
  if (_assets == nullptr) return;
  if (_assets->IsValid(_configLoad)) _assets->Release(_configLoad);
  for (const ClipLoad& load : _clipLoads) _assets->Release(load.handle);
}

void AudioConfigLoad::Start() {
  if (_started) return;
  _started = true;
  _completions = _assets->OnCompleted().Subscribe([this](AssetHandle handle) { OnCompleted(handle); });
  _configLoad = _assets->LoadAsync<AudioConfig>(_configFile.string());
}

void AudioConfigLoad::OnCompleted(AssetHandle handle) {
  if (handle == _configLoad) {
    if (const auto config = _assets->Get<AudioConfig>(handle)) _clips.config = *config;
    _assets->Release(handle);
    _configLoad = {};
    _onConfigArrived.Raise();
    LoadClips(false);
    return;
  }
  const auto load = std::ranges::find(_clipLoads, handle, &ClipLoad::handle);
  if (load == _clipLoads.end()) return;
  const std::string name = load->name;
  std::shared_ptr<const AudioClip> clip = _assets->Get<AudioClip>(handle);
  _assets->Release(handle);
  _clipLoads.erase(load);
  ClipArrived(name, std::move(clip));
  if (_clipLoads.empty() && !_musicRequested) LoadClips(true);
}

// One batch at a time, so that the music's long decoding never holds up a short clip (nor, in headless
// runs, where a frame waits for every load started before it, the frames of start-up).
void AudioConfigLoad::LoadClips(bool music) {
  _musicRequested = music;
  const auto request = [this](const ClipSlot& slot) {
    const std::string& name = _clips.config.*slot.name;
    if (name.empty() || std::ranges::find(_clipLoads, name, &ClipLoad::name) != _clipLoads.end()) return;
    _clipLoads.push_back(
        ClipLoad{_assets->LoadAsync<AudioClip>((_configFile.parent_path() / name).string()), name});
  };
  if (music) {
    // A music file that is also a short clip has come (or failed) with the short clips.
    const std::string& musicName = _clips.config.*kMusicSlot.name;
    if (std::ranges::none_of(kShortClipSlots,
                             [&](const ClipSlot& slot) { return _clips.config.*slot.name == musicName; }))
      request(kMusicSlot);
  } else {
    for (const ClipSlot& slot : kShortClipSlots) request(slot);
  }
  if (_clipLoads.empty() && !music) LoadClips(true);
}

void AudioConfigLoad::ClipArrived(const std::string& name, std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;  // the loader has logged why
  std::vector<AudioClipField> filled;
  for (const ClipSlot& slot : kShortClipSlots) {
    if (_clips.config.*slot.name == name) filled.push_back(slot.clip);
  }
  if (_clips.config.*kMusicSlot.name == name) filled.push_back(kMusicSlot.clip);
  for (AudioClipField field : filled) _clips.*field = clip;
  for (AudioClipField field : filled) _onClipArrived.Raise(field);
}

}  // namespace pb
