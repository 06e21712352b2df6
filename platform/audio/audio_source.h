#pragma once
// A component that plays one clip at a time on its own voice: clip, volume, loop, Play, Pause, Stop.
//
//   auto& music = holder.CreateChild("Music").AddComponent<AudioSource>(device);
//   music.SetLoop(true);
//   music.SetClip(clip);
//   music.Play();
//
// Disabling the component or deactivating its object stops it.
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/component.h"
#include "platform/events.h"

namespace pb {

class AudioSource : public Component {
 public:
  explicit AudioSource(AudioDevice& device);
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
  // A different clip stops what is playing; setting the clip it already has changes nothing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return _volume; }
  void SetVolume(float volume);  // clamped to 0..1
  bool loop() const { return _loop; }
  void SetLoop(bool loop);

  // From the start (also when already playing), or from where Pause left off. Without a clip: nothing.
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const;
  bool IsPaused() const;

  // Raised once when the component is destroyed, so holders of a pointer to it can let go.
  Event<>& OnDestroyed() { return _onDestroyed; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<AudioVoice> _voice;
  std::shared_ptr<const AudioClip> _clip;
  float _volume = 1;
  bool _loop = false;
  Event<> _onDestroyed;
};

}  // namespace pb
