#pragma once
// The sound output: voices that play clips. The OpenAL device is the real one; when no output opens, a
// silent device stands in and every call is a no-op, so the game plays on without sound.
#include <memory>

namespace pb {

struct AudioClip;

enum class VoiceState { stopped, playing, paused };

// One voice of the device: the player behind an AudioSource.
class AudioVoice {
 public:
  AudioVoice() = default;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;
  virtual ~AudioVoice() = default;

  // Stops the voice and makes the clip the one it plays next; null plays nothing.
  virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
  virtual void SetVolume(float volume) = 0;  // 0 to 1
  virtual void SetLoop(bool loop) = 0;
  // From the start, or from where a pause left off; a playing voice starts again from the start.
  virtual void Play() = 0;
  virtual void Pause() = 0;  // only a playing voice pauses
  virtual void Stop() = 0;
  // A clip that is not looping is stopped once it has played to its end.
  virtual VoiceState State() const = 0;
};

class AudioDevice {
 public:
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  // Voices may outlive the device object: the output stays open until its last voice is gone.
  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
  // False for the silent stand-in.
  virtual bool IsOpen() const = 0;
};

struct AudioDeviceSettings {
  // Headless runs play to OpenAL's null output, unless ALSOFT_DRIVERS or ALSOFT_CONF in the environment
  // choose an output (a test records what plays with the wave output of an ALSOFT_CONF file).
  bool headless = false;
};

// The OpenAL output. When none opens, "audio: <reason>; playing without sound" goes to the error log once
// and the silent device is returned.
std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceSettings& settings);

// Voices that remember nothing and play nothing: State() is always stopped.
std::unique_ptr<AudioDevice> MakeSilentAudioDevice();

}  // namespace pb
