// The OpenAL output: one device and context, a buffer per clip, a source per voice.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/error_log.h"

namespace pb {
namespace {

// The device, its context and the clips' buffers, shared by the device object and its voices so that the
// context outlives every source made in it.
class OpenAlOutput {
 public:
  OpenAlOutput(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {}
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;
  ~OpenAlOutput() {
    MakeCurrent();
    for (auto& [clip, entry] : _buffers) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }

  // Another device's context may have been made current since (tests open several in turn).
  void MakeCurrent() const {
    if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);
  }

  // The clip's buffer, uploaded on first use and kept with the clip until the output closes; 0 on failure.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = _buffers.find(clip.get());
    if (found != _buffers.end()) return found->second.buffer;
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      LogError("audio clip " + clip->name + ": the audio output refused it");
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
    _buffers.emplace(clip.get(), Entry{clip, buffer});
    return buffer;
  }

  void ReportVoiceLimit() {
    if (!_voiceLimitReported) LogError("audio: no more voices; further sources stay silent");
    _voiceLimitReported = true;
  }

 private:
  struct Entry {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
    ALuint buffer;
  };
  ALCdevice* _device;
  ALCcontext* _context;
  std::map<const AudioClip*, Entry> _buffers;
  bool _voiceLimitReported = false;
};

class OpenAlVoice final : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<OpenAlOutput> output) : _output(std::move(output)) {
    _output->MakeCurrent();
    alGetError();
    alGenSources(1, &_source);
    if (alGetError() != AL_NO_ERROR) {
      _output->ReportVoiceLimit();
      _source = 0;
    }
  }
  ~OpenAlVoice() override {
    if (_source == 0) return;
    _output->MakeCurrent();
    alSourceStop(_source);
    alDeleteSources(1, &_source);
  }

  void SetClip(std::shared_ptr<const AudioClip> clip) override {
    if (!Use()) return;
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, clip ? static_cast<ALint>(_output->BufferFor(clip)) : 0);
  }
  void SetVolume(float volume) override {
    if (Use()) alSourcef(_source, AL_GAIN, volume);
  }
  void SetLoop(bool loop) override {
    if (Use()) alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  void Play() override {
    if (Use()) alSourcePlay(_source);
  }
  void Pause() override {
    if (Use()) alSourcePause(_source);
  }
  void Stop() override {
    if (Use()) alSourceStop(_source);
  }
  VoiceState State() const override {
    if (!Use()) return VoiceState::stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::playing;
    if (state == AL_PAUSED) return VoiceState::paused;
    return VoiceState::stopped;
  }

 private:
  bool Use() const {
    if (_source == 0) return false;
    _output->MakeCurrent();
    return true;
  }

  std::shared_ptr<OpenAlOutput> _output;
  ALuint _source = 0;
};

class OpenAlDevice final : public AudioDevice {
 public:
  explicit OpenAlDevice(std::shared_ptr<OpenAlOutput> output) : _output(std::move(output)) {}
  std::unique_ptr<AudioVoice> CreateVoice() override { return std::make_unique<OpenAlVoice>(_output); }
  bool IsOpen() const override { return true; }

 private:
  std::shared_ptr<OpenAlOutput> _output;
};

void ChooseHeadlessOutput() {
  // OpenAL reads its settings once, at its first call: this must come before any.
  if (std::getenv("ALSOFT_DRIVERS") == nullptr && std::getenv("ALSOFT_CONF") == nullptr)
    setenv("ALSOFT_DRIVERS", "null", 0);
}

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceSettings& settings) {
  if (settings.headless) ChooseHeadlessOutput();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    LogError("audio: no output device opens; playing without sound");
    return MakeSilentAudioDevice();
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    LogError("audio: the output device gives no context; playing without sound");
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return MakeSilentAudioDevice();
  }
  return std::make_unique<OpenAlDevice>(std::make_shared<OpenAlOutput>(device, context));
}

}  // namespace pb
