#pragma once
// Every sound of the game, through four sources on scene objects that survive scene loads: one-shot game
// sounds, interface clicks, the looping music and the looping drawing sound. The clips and volumes come from
// one of two configurations, chosen at start by the remote configuration. Sounds follow the player's sound
// switch at each play; the music follows the music switch at once.
//
// Only the configuration in use is loaded, in the background: a sound asked for before its clip has
// arrived is skipped, and music asked for before its clip has arrived starts when it does.
#include <cstdint>
#include <filesystem>

#include "platform/events.h"
#include "services/audio_clips.h"

namespace pb {

class AssetLoader;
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
  // The clips given ready, nothing to load.
  AudioService(ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService,
               SettingsService& settingsService, RemoteConfigsService& remoteConfigsService, Engine& engine,
               AudioDevice& device, AudioConfigClips defaultConfig, AudioConfigClips corvaneConfig);
  // The configurations are files, loaded through `assets` when first used (on which this registers the
  // audio asset types).
  AudioService(ClassicLevelService& classicLevelService, LargeLevelsService& largeLevelsService,
               SettingsService& settingsService, RemoteConfigsService& remoteConfigsService, Engine& engine,
               AudioDevice& device, AssetLoader& assets, const std::filesystem::path& defaultConfigFile,
               const std::filesystem::path& corvaneConfigFile);
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;
  ~AudioService();

  // Chooses the configuration, creates the sound objects and subscribes to the level and settings events.
  void Initialize();

  // 0 chooses the first configuration, any other value the second (as the remote configuration's index).
  // A configuration not used before starts loading; the music, if it plays, changes to the new one's.
  void UseAudioConfig(std::int32_t audioConfigIndex);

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

  // What has arrived so far of the configuration in use.
  const AudioConfigClips& CurrentAudioConfig() const { return currentAudioConfig->Clips(); }
  // The holder "Sounds And Music" and its sources; null before Initialize or once destroyed.
  GameObject* SoundMusicHolder() const { return soundMusicHolder; }
  AudioSource* AudioSourceSounds() const { return audioSourceSounds; }
  AudioSource* AudioSourceForUi() const { return audioSourceForUi; }
  AudioSource* AudioSourceForDrawing() const { return audioSourceForDrawing; }
  AudioSource* AudioSourceForMusic() const { return audioSourceForMusic; }

 private:
  void CreateSoundObjects();
  AudioSource& CreateSource(const char* name, AudioSource*& field);
  void SubscribeToArrivals(AudioConfigLoad& load);
  // The configuration's volumes and the drawing loop's clip on the sources.
  void ApplyConfig();
  void OnClipArrived(AudioClipField field);
  void StartBackgroundMusic();
  void OnMusicStateChanged(bool isOn);
  void PlayOneShot(AudioSource* source, const std::shared_ptr<const AudioClip>& clip, float volume);

  ClassicLevelService& classicLevelService;
  LargeLevelsService& largeLevelsService;
  SettingsService& _settingsService;
  RemoteConfigsService& _remoteConfigsService;
  Engine& _engine;
  AudioDevice& _device;
  AudioConfigLoad _defaultAudioDefaultConfig;
  AudioConfigLoad _corvaneAudioDefaultConfig;
  AudioConfigLoad* currentAudioConfig = &_defaultAudioDefaultConfig;
  bool _drawingIsBorder = true;  // the drawing loop's clip is the border one (else the colouring one)
  bool _musicWaiting = false;    // the music was asked for before its clip arrived
  GameObject* soundMusicHolder = nullptr;
  AudioSource* audioSourceSounds = nullptr;
  AudioSource* audioSourceForUi = nullptr;
  AudioSource* audioSourceForDrawing = nullptr;
  AudioSource* audioSourceForMusic = nullptr;
  SubscriptionBag _subscriptions;
};

}  // namespace pb
