#pragma once
// One audio configuration with its clips decoded: what the audio service plays. The clips arrive in the
// background, through the asset loader, so that start-up never waits for sound.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/asset_loader.h"
#include "platform/audio/audio_clip.h"
#include "platform/events.h"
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

// One of the clip fields above.
using AudioClipField = std::shared_ptr<const AudioClip> AudioConfigClips::*;

// The asset types AudioConfigLoad loads: an AudioConfig and an AudioClip, each keyed by its file's path.
// Registered once per loader, before the first AudioConfigLoad starts.
void RegisterAudioAssetTypes(AssetLoader& assets);

// The clips of one configuration, either given ready or loaded in the background through the asset
// loader: first the configuration file, then every short clip it names, then the music. Until a clip has
// arrived its field is null, so nothing plays for it. A missing or broken file is one line in the error log
// (the loader's) and leaves its fields null; a file named by several fields is loaded once.
class AudioConfigLoad {
 public:
  // Ready clips: nothing to load.
  explicit AudioConfigLoad(AudioConfigClips ready);
  // Nothing is read before Start.
  AudioConfigLoad(AssetLoader& assets, std::filesystem::path configFile);
  AudioConfigLoad(const AudioConfigLoad&) = delete;
  AudioConfigLoad& operator=(const AudioConfigLoad&) = delete;
  // Releases the loads still running; their clips are dropped when they arrive.
  ~AudioConfigLoad();

  // Starts loading; later calls, and any call on ready clips, do nothing.
  void Start();

  const AudioConfigClips& Clips() const { return _clips; }

  // Raised on the main thread once the configuration's names and volumes have arrived (or have failed,
  // leaving the defaults).
  Event<>& OnConfigArrived() { return _onConfigArrived; }
  // Raised on the main thread for each field whose clip has just arrived.
  Event<AudioClipField>& OnClipArrived() { return _onClipArrived; }

 private:
  struct ClipLoad {
    AssetHandle handle;
    std::string name;  // as the configuration names it
  };

  void OnCompleted(AssetHandle handle);
  void LoadClips(bool music);
  void ClipArrived(const std::string& name, std::shared_ptr<const AudioClip> clip);

  AssetLoader* _assets = nullptr;
  std::filesystem::path _configFile;
  bool _started = false;
  AudioConfigClips _clips;
  AssetHandle _configLoad;
  std::vector<ClipLoad> _clipLoads;  // the batch in flight
  bool _musicRequested = false;
  Subscription _completions;
  Event<> _onConfigArrived;
  Event<AudioClipField> _onClipArrived;
};

}  // namespace pb
