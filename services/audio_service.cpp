#include "services/audio_service.h"

#include <algorithm>

#include "app/remote_configs_service.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "services/settings_service.h"

namespace pb {

AudioService::AudioService(ClassicLevelService& classicLevelService_, LargeLevelsService& largeLevelsService_,
                           SettingsService& settingsService, RemoteConfigsService& remoteConfigsService,
                           Engine& engine, AudioDevice& device, AudioConfigClips defaultConfig,
                           AudioConfigClips corvaneConfig)
    : classicLevelService(classicLevelService_),
      largeLevelsService(largeLevelsService_),
      _settingsService(settingsService),
      _remoteConfigsService(remoteConfigsService),
      _engine(engine),
      _device(device),
      _defaultAudioDefaultConfig(std::move(defaultConfig)),
      _corvaneAudioDefaultConfig(std::move(corvaneConfig)) {}

// The sound objects belong to the engine, which destroys them (and so stops their voices) before the
// container goes.
AudioService::~AudioService() = default;

void AudioService::Initialize() {
  currentAudioConfig = _remoteConfigsService.AudioConfigIndexIndex() != 0 ? &_corvaneAudioDefaultConfig
                                                                          : &_defaultAudioDefaultConfig;
  CreateSoundObjects();
  _subscriptions += classicLevelService.OnLevelStarted.Subscribe([this] { StartBackgroundMusic(); });
  _subscriptions += classicLevelService.OnNextLevelClicked.Subscribe([this] { NextClassicLevelSound(); });
  _subscriptions += classicLevelService.OnLevelWon.Subscribe([this] { WinSound(); });
  _subscriptions += largeLevelsService.OnLevelWon.Subscribe([this] { WinSound(); });
  _subscriptions +=
      _settingsService.OnMusicStateChanged.Subscribe([this](bool isOn) { OnMusicStateChanged(isOn); });
}

void AudioService::CreateSoundObjects() {
  GameObject& holder = _engine.activeScene().CreateObject("Sounds And Music");
  _engine.DontDestroyOnLoad(holder);
  soundMusicHolder = &holder;
  const AudioConfigClips& config = *currentAudioConfig;
  CreateSource("Game Sounds", audioSourceSounds);
  CreateSource("UISounds", audioSourceForUi);
  AudioSource& music = CreateSource("MusicSource", audioSourceForMusic);
  music.SetLoop(true);
  music.SetVolume(config.config.musicVolume);
  AudioSource& drawing = CreateSource("DrawingSounds", audioSourceForDrawing);
  drawing.SetLoop(true);
  drawing.SetVolume(config.config.drawingVolume);
  drawing.SetClip(config.drawingClip);
}

AudioSource& AudioService::CreateSource(const char* name, AudioSource*& field) {
  AudioSource& source = soundMusicHolder->CreateChild(name).AddComponent<AudioSource>(_device);
  field = &source;
  // The engine may destroy the holder (at shutdown, or a test clearing the scenes): the sound then no
  // longer exists and the calls that need it do nothing.
  _subscriptions += source.OnDestroyed().Subscribe([this, &field] {
    field = nullptr;
    if (!audioSourceSounds && !audioSourceForUi && !audioSourceForMusic && !audioSourceForDrawing)
      soundMusicHolder = nullptr;
  });
  return source;
}

void AudioService::PlayOneShot(AudioSource* source, const std::shared_ptr<const AudioClip>& clip,
                               float volume) {
  if (!_settingsService.IsSoundOn() || source == nullptr) return;
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
}

void AudioService::ButtonUISound() {
  PlayOneShot(audioSourceForUi, currentAudioConfig->buttonUISound,
              currentAudioConfig->config.buttonUISoundVolume);
}

void AudioService::ColorButtonUISound() {
  PlayOneShot(audioSourceForUi, currentAudioConfig->colorButtonUISound,
              currentAudioConfig->config.colorButtonUIVolume);
}

void AudioService::StepWonSound(bool isBorderCompleted) {
  if (isBorderCompleted)
    PlayOneShot(audioSourceSounds, currentAudioConfig->borderStepWonSound,
                currentAudioConfig->config.borderStepWonVolume);
  else
    PlayOneShot(audioSourceSounds, currentAudioConfig->coloringStepWonSound,
                currentAudioConfig->config.coloringStepWonVolume);
}

void AudioService::WinSound() {
  PlayOneShot(audioSourceSounds, currentAudioConfig->levelWonSound,
              currentAudioConfig->config.levelWonVolume);
}

void AudioService::NextClassicLevelSound() {
  PlayOneShot(audioSourceSounds, currentAudioConfig->nextLevelSound,
              currentAudioConfig->config.nextLevelVolume);
}

void AudioService::DrawingSound() {
  if (!_settingsService.IsSoundOn() || audioSourceForDrawing == nullptr) return;
  if (!audioSourceForDrawing->IsPlaying()) audioSourceForDrawing->Play();
}

void AudioService::PauseDrawingSound() {
  if (!_settingsService.IsSoundOn() || audioSourceForDrawing == nullptr) return;
  if (audioSourceForDrawing->IsPlaying()) audioSourceForDrawing->Pause();
}

void AudioService::ChangeDrawingClip(bool isBorder) {
  if (audioSourceForDrawing == nullptr) return;
  const AudioConfigClips& config = *currentAudioConfig;
  audioSourceForDrawing->SetVolume(isBorder ? config.config.drawingVolume : config.config.coloringVolume);
  audioSourceForDrawing->SetClip(isBorder ? config.drawingClip : config.coloringClip);
}

void AudioService::ChangeDrawingVolume(float speed) {
  if (audioSourceForDrawing == nullptr) return;
  audioSourceForDrawing->SetVolume(std::min(currentAudioConfig->config.drawingVolume, speed));
}

void AudioService::StartBackgroundMusic() {
  if (!_settingsService.IsMusicOn() || audioSourceForMusic == nullptr || audioSourceForMusic->IsPlaying())
    return;
  audioSourceForMusic->SetClip(currentAudioConfig->backgroundMusic);
  audioSourceForMusic->Play();
}

void AudioService::OnMusicStateChanged(bool isOn) {
  if (isOn) {
    StartBackgroundMusic();
  } else if (audioSourceForMusic != nullptr) {
    audioSourceForMusic->Stop();
  }
}

}  // namespace pb
