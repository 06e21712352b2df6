#pragma once
// An audio device for tests: its voices keep the state a real voice would have and count what was asked
// of them, with no sound output. Clips never end by themselves.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace pb::testing {

struct FakeVoiceRecord {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
  VoiceState state = VoiceState::stopped;
  int starts = 0;   // plays from the start of the clip
  int resumes = 0;  // plays from a pause
  bool destroyed = false;
};

class FakeVoice final : public AudioVoice {
 public:
  explicit FakeVoice(std::shared_ptr<FakeVoiceRecord> record) : _record(std::move(record)) {}
  ~FakeVoice() override { _record->destroyed = true; }

  void SetClip(std::shared_ptr<const AudioClip> clip) override {
    _record->state = VoiceState::stopped;
    _record->clip = std::move(clip);
  }
  void SetVolume(float volume) override { _record->volume = volume; }
  void SetLoop(bool loop) override { _record->loop = loop; }
  void Play() override {
    if (!_record->clip) return;
    if (_record->state == VoiceState::paused)
      ++_record->resumes;
    else
      ++_record->starts;
    _record->state = VoiceState::playing;
  }
  void Pause() override {
    if (_record->state == VoiceState::playing) _record->state = VoiceState::paused;
  }
  void Stop() override { _record->state = VoiceState::stopped; }
  VoiceState State() const override { return _record->state; }

 private:
  std::shared_ptr<FakeVoiceRecord> _record;
};

class FakeAudioDevice final : public AudioDevice {
 public:
  std::unique_ptr<AudioVoice> CreateVoice() override {
    _voices.push_back(std::make_shared<FakeVoiceRecord>());
    return std::make_unique<FakeVoice>(_voices.back());
  }
  bool IsOpen() const override { return true; }

  // In creation order; records stay readable after their voice is gone.
  const std::vector<std::shared_ptr<FakeVoiceRecord>>& Voices() const { return _voices; }

 private:
  std::vector<std::shared_ptr<FakeVoiceRecord>> _voices;
};

// A clip of `frames` frames of a constant level, named for the test's messages.
inline std::shared_ptr<const AudioClip> MakeTestClip(const std::string& name, std::size_t frames = 441) {
  return std::make_shared<const AudioClip>(AudioClip{
      WavClip{.sampleRate = 44100, .channels = 1, .samples = std::vector<std::int16_t>(frames, 1000)}, name});
}

}  // namespace pb::testing
