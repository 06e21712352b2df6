#pragma once
// The instruments: each renders one note, from its onset until it has died away, into a new buffer.
#include <span>

#include "tools/sound-gen/envelope.h"
#include "tools/sound-gen/random_source.h"
#include "tools/sound-gen/signal.h"

namespace pb::sound {

// Equal temperament, A4 (MIDI 69) at 440 Hz.
float NoteHz(float midiNote);

struct Note {
  float frequency = 440;
  float length = 0.5f;    // seconds until the note is released
  float velocity = 1.0f;  // 0..1
};

// Partials above this are left out of every tonal instrument: nothing harsh, nothing near the Nyquist limit.
inline constexpr float kTonalCeilingHz = 7000;

// Sums of sine partials, each with its own decay: mallets (marimba, kalimba), bells, soft bass.
struct Partial {
  float ratio = 1;  // to the note's frequency
  float amplitude = 1;
  float decay = 0;  // time constant in seconds; 0 keeps the level of the envelope alone
};
struct AdditiveTone {
  std::span<const Partial> partials;
  Envelope envelope;
};
Signal AdditiveNote(const Note& note, const AdditiveTone& tone, int sampleRate);

// Two-operator FM: a modulator at `ratio` times the note bends the carrier's phase; its depth falls with
// `indexDecay`, so the note starts bright and mellows like a struck bell or an electric piano.
struct FmTone {
  float ratio = 1;
  float index = 1.5f;
  float indexDecay = 0.3f;
  Envelope envelope;
};
Signal FmNote(const Note& note, const FmTone& tone, int sampleRate);

// A plucked string: a noise burst circulating in a tuned delay line that loses a little on every turn.
struct PluckTone {
  float brightness = 3000;  // cut-off of the burst that excites the string, in Hz
  float sustain = 0.995f;   // kept per period; lower dies sooner
  Envelope envelope;        // shapes the end (and any swell); the string decays on its own
};
Signal PluckNote(const Note& note, const PluckTone& tone, int sampleRate, RandomSource& random);

// A soft pad: detuned copies of a mellow waveform (a few harmonics falling as 1/k^2), slow to rise and fall.
struct PadTone {
  int voices = 3;
  float detuneCents = 7;
  Envelope envelope{.attack = 0.6f, .decay = 1.0f, .sustain = 0.8f, .release = 1.2f};
};
Signal PadNote(const Note& note, const PadTone& tone, int sampleRate);

}  // namespace pb::sound

namespace pb::sound {

// A sine whose pitch glides from `note.frequency` to `endHz` over the note: bubbles, pops and sighs.
Signal GlideNote(const Note& note, float endHz, const Envelope& envelope, int sampleRate);

}  // namespace pb::sound
