/*
 * Provides an audio device that plays nothing. The device reports itself as not open but still
 * hands out a voice object, so callers can use it like any other; the voice ignores each call and
 * stays stopped, even after Play.
 */
#include "platform/audio/audio_device.h"

namespace pb {
namespace {

class SilentVoice final : public AudioVoice {
 public:
  void SetClip(std::shared_ptr<const AudioClip>) override {}
  void SetVolume(float) override {}
  void SetLoop(bool) override {}
  void Play() override {}
  void Pause() override {}
  void Stop() override {}
  VoiceState State() const override { return VoiceState::stopped; }
};

class SilentAudioDevice final : public AudioDevice {
 public:
  std::unique_ptr<AudioVoice> CreateVoice() override { return std::make_unique<SilentVoice>(); }
  bool IsOpen() const override { return false; }
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() { return std::make_unique<SilentAudioDevice>(); }

}  // namespace pb
