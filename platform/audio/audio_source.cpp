/*
 * Passes a component's playback calls to the one voice it creates from the device, and keeps clip,
 * volume and loop itself for the getters.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace pb {

AudioSource::AudioSource(AudioDevice& device) : _voice(device.CreateVoice()) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Compares pointers, not samples: an equal clip decoded separately counts as different and stops
  // playback.
  if (clip == _clip) return;
  _clip = std::move(clip);
  _voice->SetClip(_clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  _voice->SetVolume(_volume);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  _voice->SetLoop(loop);
}

void AudioSource::Play() {
  if (_clip) _voice->Play();
}

void AudioSource::Pause() { _voice->Pause(); }

void AudioSource::Stop() { _voice->Stop(); }

bool AudioSource::IsPlaying() const { return _voice->State() == VoiceState::playing; }

bool AudioSource::IsPaused() const { return _voice->State() == VoiceState::paused; }

void AudioSource::OnDisable() { _voice->Stop(); }

void AudioSource::OnDestroy() {
  // The voice is stopped before the handlers of OnDestroyed run.
  _voice->Stop();
  _onDestroyed.Raise();
}

}  // namespace pb
