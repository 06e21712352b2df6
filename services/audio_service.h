#pragma once
// Every sound of the game, through four sources on scene objects that survive scene loads: one-shot game
// sounds, interface clicks, the looping music and the looping drawing sound. The clips and volumes come from
// one of two configurations, chosen once at start by the remote configuration. Sounds follow the player's
// sound switch at each play; the music follows the music switch at once.
#include "platform/events.h"
#include "services/audio_clips.h"

namespace pb {

class AudioDevice;
class AudioSource;
class ClassicLevelService;
class Engine;
class GameObject;
class LargeLevelsService;
class RemoteConfigsService;
class SettingsService;

class AudioService {
 public:
  AudioService(ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService,
               SettingsService& settingsService, RemoteConfigsService& remoteConfigsService, Engine& engine,
               AudioDevice& device, AudioConfigClips defaultConfig, AudioConfigClips corvaneConfig);
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;
  ~AudioService();

  // Chooses the configuration, creates the sound objects and subscribes to the level and settings events.
  void Initialize();

  // Each plays only while the sound switch is on, replacing what its source was playing.
  void ButtonUISound();
  void ColorButtonUISound();
  void StepWonSound(bool isBorderCompleted);
  void WinSound();
  void NextClassicLevelSound();
  // The drawing loop: started (or resumed where it paused) while the player draws, paused when they stop.
  void DrawingSound();
  void PauseDrawingSound();
  // Not subject to the sound switch: the loop's clip and volume for a border or a colouring path.
  void ChangeDrawingClip(bool isBorder);
  // Not subject to the sound switch: the loop's volume becomes min(drawingVolume, speed).
  void ChangeDrawingVolume(float speed);

  const AudioConfigClips& CurrentAudioConfig() const { return *currentAudioConfig; }
  // The holder "Sounds And Music" and its sources; null before Initialize or once destroyed.
  GameObject* SoundMusicHolder() const { return soundMusicHolder; }
  AudioSource* AudioSourceSounds() const { return audioSourceSounds; }
  AudioSource* AudioSourceForUi() const { return audioSourceForUi; }
  AudioSource* AudioSourceForDrawing() const { return audioSourceForDrawing; }
  AudioSource* AudioSourceForMusic() const { return audioSourceForMusic; }

 private:
  void CreateSoundObjects();
  AudioSource& CreateSource(const char* name, AudioSource*& field);
  void StartBackgroundMusic();
  void OnMusicStateChanged(bool isOn);
  void PlayOneShot(AudioSource* source, const std::shared_ptr<const AudioClip>& clip, float volume);

  ClassicLevelService& classicLevelService;
  LargeLevelsService& largeLevelsService;
  SettingsService& _settingsService;
  RemoteConfigsService& _remoteConfigsService;
  Engine& _engine;
  AudioDevice& _device;
  const AudioConfigClips _defaultAudioDefaultConfig;
  const AudioConfigClips _corvaneAudioDefaultConfig;
  const AudioConfigClips* currentAudioConfig = &_defaultAudioDefaultConfig;
  GameObject* soundMusicHolder = nullptr;
  AudioSource* audioSourceSounds = nullptr;
  AudioSource* audioSourceForUi = nullptr;
  AudioSource* audioSourceForDrawing = nullptr;
  AudioSource* audioSourceForMusic = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
