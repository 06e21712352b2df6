/*
 * Plays the game's sounds and music in answer to level events, settings changes and direct calls.
 * Initialize picks one of two configurations, builds four sources under one persistent object and
 * then subscribes; before it runs the source pointers are null and nothing is heard. Both loads
 * report arrivals to the same handlers, which act when the load is the one currentAudioConfig
 * points to. One-shot sounds read that configuration at each play, while the music and the drawing
 * loop hold their clip and volume on the source, so ApplyConfig, OnClipArrived and
 * StartBackgroundMusic must refresh them.
 */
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

AudioService::AudioService(ClassicLevelService& classicLevelService_, LargeLevelsService& largeLevelsService_,
                           SettingsService& settingsService, RemoteConfigsService& remoteConfigsService,
                           Engine& engine, AudioDevice& device, AssetLoader& assets,
                           const std::filesystem::path& defaultConfigFile,
                           const std::filesystem::path& corvaneConfigFile)
    : classicLevelService(classicLevelService_),
      largeLevelsService(largeLevelsService_),
      _settingsService(settingsService),
      _remoteConfigsService(remoteConfigsService),
      _engine(engine),
      _device(device),
      _defaultAudioDefaultConfig(assets, defaultConfigFile),
      _corvaneAudioDefaultConfig(assets, corvaneConfigFile) {
  // Runs after both load members are built but before Initialize calls Start on the chosen one, so
  // the asset types are known by the time loading begins.
  RegisterAudioAssetTypes(assets);
}

// The sound objects belong to the engine, which destroys them (and so stops their voices) before the
// container goes.
AudioService::~AudioService() = default;

void AudioService::Initialize() {
  // Must be set before CreateSoundObjects, which ends in ApplyConfig and reads this pointer. A
  // choice made earlier through UseAudioConfig is overwritten here.
  currentAudioConfig = _remoteConfigsService.AudioConfigIndexIndex() != 0 ? &_corvaneAudioDefaultConfig
                                                                          : &_defaultAudioDefaultConfig;
  CreateSoundObjects();
  _subscriptions += classicLevelService.OnLevelStarted.Subscribe([this] { StartBackgroundMusic(); });
  _subscriptions += classicLevelService.OnNextLevelClicked.Subscribe([this] { NextClassicLevelSound(); });
  _subscriptions += classicLevelService.OnLevelWon.Subscribe([this] { WinSound(); });
  _subscriptions += largeLevelsService.OnLevelWon.Subscribe([this] { WinSound(); });
  _subscriptions +=
      _settingsService.OnMusicStateChanged.Subscribe([this](bool isOn) { OnMusicStateChanged(isOn); });
  // Both loads are subscribed once, whichever is in use, so a later switch needs no new
  // subscription. This comes before Start so that an arrival raised while Start runs is not
  // missed.
  SubscribeToArrivals(_defaultAudioDefaultConfig);
  SubscribeToArrivals(_corvaneAudioDefaultConfig);
  currentAudioConfig->Start();
}

// The handlers capture the load by reference, so it must be a member that lives as long as the
// service. They compare its address with currentAudioConfig at the time of the arrival, not of the
// subscription.
void AudioService::SubscribeToArrivals(AudioConfigLoad& load) {
  // Arrivals of a configuration no longer in use are kept for a switch back, and change nothing now.
  _subscriptions += load.OnConfigArrived().Subscribe([this, &load] {
    if (&load == currentAudioConfig) ApplyConfig();
  });
  _subscriptions += load.OnClipArrived().Subscribe([this, &load](AudioClipField field) {
    if (&load == currentAudioConfig) OnClipArrived(field);
  });
}

void AudioService::UseAudioConfig(std::int32_t audioConfigIndex) {
  AudioConfigLoad* chosen = audioConfigIndex != 0 ? &_corvaneAudioDefaultConfig : &_defaultAudioDefaultConfig;
  if (chosen == currentAudioConfig) return;
  // Switched before Start, because the arrival handlers ignore a load that is not the current one.
  currentAudioConfig = chosen;
  chosen->Start();
  ApplyConfig();
  // Music that was neither playing nor waited for stays silent after the switch. The Stop is
  // needed because StartBackgroundMusic returns early while the source is playing, which would
  // leave the old track on.
  if (audioSourceForMusic != nullptr && (audioSourceForMusic->IsPlaying() || _musicWaiting)) {
    audioSourceForMusic->Stop();
    StartBackgroundMusic();
  }
}

// Leaves out the two one-shot sources, since PlayOneShot sets their clip and volume at each play.
// It runs when the sources are created, when the configuration in use arrives and after a switch;
// a drawing clip that has not arrived is set as null and filled in by OnClipArrived.
void AudioService::ApplyConfig() {
  const AudioConfigClips& clips = currentAudioConfig->Clips();
  if (audioSourceForMusic != nullptr) audioSourceForMusic->SetVolume(clips.config.musicVolume);
  if (audioSourceForDrawing != nullptr) {
    audioSourceForDrawing->SetVolume(_drawingIsBorder ? clips.config.drawingVolume
                                                      : clips.config.coloringVolume);
    audioSourceForDrawing->SetClip(_drawingIsBorder ? clips.drawingClip : clips.coloringClip);
  }
}

// The field is a pointer to a member of AudioConfigClips, so it both identifies the clip and reads
// it through clips.*field. One-shot clips need no work here: the next play looks them up again.
void AudioService::OnClipArrived(AudioClipField field) {
  const AudioConfigClips& clips = currentAudioConfig->Clips();
  const bool drawingLoopInUse =
      field == (_drawingIsBorder ? &AudioConfigClips::drawingClip : &AudioConfigClips::coloringClip);
  // The player may be drawing already: the loop is heard from their next move on.
  if (drawingLoopInUse && audioSourceForDrawing != nullptr) audioSourceForDrawing->SetClip(clips.*field);
  if (field == &AudioConfigClips::backgroundMusic && _musicWaiting) StartBackgroundMusic();
}

void AudioService::CreateSoundObjects() {
  GameObject& holder = _engine.activeScene().CreateObject("Sounds And Music");
  _engine.DontDestroyOnLoad(holder);
  // Stored before the first CreateSource call, which hangs its child object on this pointer.
  soundMusicHolder = &holder;
  CreateSource("Game Sounds", audioSourceSounds);
  CreateSource("UISounds", audioSourceForUi);
  CreateSource("MusicSource", audioSourceForMusic).SetLoop(true);
  CreateSource("DrawingSounds", audioSourceForDrawing).SetLoop(true);
  // Comes last because ApplyConfig skips sources that are still null.
  ApplyConfig();
}

// The field must be one of the service's own pointers: the destroy handler keeps a reference to it
// and clears it long after this call has returned.
AudioSource& AudioService::CreateSource(const char* name, AudioSource*& field) {
  AudioSource& source = soundMusicHolder->CreateChild(name).AddComponent<AudioSource>(_device);
  field = &source;
  // The engine may destroy the holder (at shutdown, or a test clearing the scenes): the sound then no
  // longer exists and the calls that need it do nothing.
  _subscriptions += source.OnDestroyed().Subscribe([this, &field] {
    field = nullptr;
    // The holder is forgotten once the last of the four sources is gone. If three have been
    // destroyed, soundMusicHolder still stands until the fourth handler runs.
    if (!audioSourceSounds && !audioSourceForUi && !audioSourceForMusic && !audioSourceForDrawing)
      soundMusicHolder = nullptr;
  });
  return source;
}

// Callers that pass the same source cut each other off: a level-won sound replaces a step-won
// sound still playing on audioSourceSounds, while a click on audioSourceForUi leaves both alone.
void AudioService::PlayOneShot(AudioSource* source, const std::shared_ptr<const AudioClip>& clip,
                               float volume) {
  // A clip still loading (or broken) is skipped: what the source plays goes on.
  if (!_settingsService.IsSoundOn() || source == nullptr || !clip) return;
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
}

void AudioService::ButtonUISound() {
  PlayOneShot(audioSourceForUi, CurrentAudioConfig().buttonUISound,
              CurrentAudioConfig().config.buttonUISoundVolume);
}

void AudioService::ColorButtonUISound() {
  PlayOneShot(audioSourceForUi, CurrentAudioConfig().colorButtonUISound,
              CurrentAudioConfig().config.colorButtonUIVolume);
}

void AudioService::StepWonSound(bool isBorderCompleted) {
  if (isBorderCompleted)
    PlayOneShot(audioSourceSounds, CurrentAudioConfig().borderStepWonSound,
                CurrentAudioConfig().config.borderStepWonVolume);
  else
    PlayOneShot(audioSourceSounds, CurrentAudioConfig().coloringStepWonSound,
                CurrentAudioConfig().config.coloringStepWonVolume);
}

void AudioService::WinSound() {
  PlayOneShot(audioSourceSounds, CurrentAudioConfig().levelWonSound,
              CurrentAudioConfig().config.levelWonVolume);
}

void AudioService::NextClassicLevelSound() {
  PlayOneShot(audioSourceSounds, CurrentAudioConfig().nextLevelSound,
              CurrentAudioConfig().config.nextLevelVolume);
}

void AudioService::DrawingSound() {
  if (!_settingsService.IsSoundOn() || audioSourceForDrawing == nullptr) return;
  // Play is skipped while the loop runs, so repeated calls during one stroke do not start it
  // again.
  if (!audioSourceForDrawing->IsPlaying()) audioSourceForDrawing->Play();
}

void AudioService::PauseDrawingSound() {
  if (!_settingsService.IsSoundOn() || audioSourceForDrawing == nullptr) return;
  if (audioSourceForDrawing->IsPlaying()) audioSourceForDrawing->Pause();
}

void AudioService::ChangeDrawingClip(bool isBorder) {
  // Remembered even without a source, because ApplyConfig and OnClipArrived later use it to pick
  // between the border and colouring clips.
  _drawingIsBorder = isBorder;
  if (audioSourceForDrawing == nullptr) return;
  const AudioConfigClips& config = CurrentAudioConfig();
  audioSourceForDrawing->SetVolume(isBorder ? config.config.drawingVolume : config.config.coloringVolume);
  audioSourceForDrawing->SetClip(isBorder ? config.drawingClip : config.coloringClip);
}

void AudioService::ChangeDrawingVolume(float speed) {
  if (audioSourceForDrawing == nullptr) return;
  // The configured volume is a ceiling for the speed. With drawingVolume 0.6, a speed of 0.25
  // gives 0.25 and a speed of 3 gives 0.6. The value lasts until the next call here or until
  // ApplyConfig or ChangeDrawingClip sets the volume again.
  audioSourceForDrawing->SetVolume(std::min(CurrentAudioConfig().config.drawingVolume, speed));
}

// Runs at each classic level start, so the IsPlaying test lets a track continue across levels
// instead of beginning again.
void AudioService::StartBackgroundMusic() {
  if (!_settingsService.IsMusicOn() || audioSourceForMusic == nullptr || audioSourceForMusic->IsPlaying())
    return;
  const std::shared_ptr<const AudioClip>& music = CurrentAudioConfig().backgroundMusic;
  // Still loading: it starts on arrival (OnClipArrived). A broken file never arrives: silence.
  _musicWaiting = music == nullptr;
  // Set even when null, so that after a switch the source does not keep the previous
  // configuration's track.
  audioSourceForMusic->SetClip(music);
  audioSourceForMusic->Play();
}

void AudioService::OnMusicStateChanged(bool isOn) {
  if (isOn) {
    StartBackgroundMusic();
  } else {
    // Drops a pending request, so neither a late clip nor a configuration switch treats the music
    // as still wanted.
    _musicWaiting = false;
    if (audioSourceForMusic != nullptr) audioSourceForMusic->Stop();
  }
}

}  // namespace pb
