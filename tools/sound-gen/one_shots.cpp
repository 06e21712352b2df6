#include "tools/sound-gen/one_shots.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/sound-gen/filters.h"
#include "tools/sound-gen/mastering.h"
#include "tools/sound-gen/random_source.h"
#include "tools/sound-gen/reverb.h"

namespace pb::sound {
namespace {

constexpr int kRate = kOneShotRate;
// Loudest 300 ms of every one-shot, before the per-clip volumes of the configurations.
constexpr float kOneShotLoudnessDb = -17;
constexpr float kTapLoudnessDb = -20;  // taps are very short: the same RMS would sound louder

struct Hit {
  const Instrument* instrument;
  float time;       // seconds from the start
  float semitones;  // above the character's tonic
  float length;     // held seconds
  float velocity;
};

// A blank buffer long enough for the hits and the room's tail.
Signal Canvas(float seconds) { return Signal(SamplesFor(seconds, kRate)); }

void Play(Signal& out, const Character& character, const std::vector<Hit>& hits, RandomSource& random) {
  for (const Hit& hit : hits) {
    const Note note{
        .frequency = NoteHz(character.tonic + hit.semitones), .length = hit.length, .velocity = hit.velocity};
    MixInto(out, hit.instrument->Play(note, kRate, random), SamplesFor(hit.time, kRate));
  }
}

// The room, then a gentle roll-off of the top: bells and plucks keep their shine without any hiss.
Signal Finish(Signal out, const Character& character, float loudnessDb) {
  Reverb room(character.room, kRate);
  ProcessOnce(out, room);
  Biquad soften = Biquad::LowPass(6500, 0.7f, kRate);
  ProcessOnce(out, soften);
  MasterOneShot(out, kRate, loudnessDb);
  return out;
}

// Breath of filtered noise whose band sweeps from `fromHz` to `toHz`: the air of a page turning.
Signal Whoosh(float seconds, float fromHz, float toHz, RandomSource& random) {
  Signal out = Canvas(seconds);
  const Envelope envelope{
      .attack = seconds * 0.45f, .decay = 10.0f, .sustain = 1.0f, .release = seconds * 0.5f};
  const int blockSize = 64;  // the band moves in small steps; the filter's memory carries over
  Biquad band = Biquad::BandPass(fromHz, 1.2f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i % blockSize == 0) {
      const float progress = static_cast<float>(i) / static_cast<float>(out.size());
      band = Biquad::BandPass(fromHz * std::pow(toHz / fromHz, progress), 1.2f, kRate).WithStateOf(band);
    }
    const float time = static_cast<float>(i) / kRate;
    out[i] = envelope.At(time, seconds * 0.5f) * band.Process(random.Bipolar());
  }
  return out;
}

}  // namespace

Signal WinSound(const Character& character) {
  RandomSource random(101);
  Signal out = Canvas(3.6f);
  const Instrument& lead = character.lead;
  const Instrument& bell = character.sparkle;
  const Instrument& pad = character.pad;
  // A rising arpeggio of the tonic chord lands on a bell chord over a soft pad.
  Play(out, character,
       {{&lead, 0.00f, 0, 0.5f, 0.75f},
        {&lead, 0.10f, 4, 0.5f, 0.8f},
        {&lead, 0.20f, 7, 0.5f, 0.85f},
        {&lead, 0.30f, 12, 1.2f, 0.95f},
        {&bell, 0.30f, 12, 1.0f, 0.45f},
        {&bell, 0.42f, 16, 1.0f, 0.35f},
        {&bell, 0.54f, 19, 1.0f, 0.35f},
        {&bell, 0.66f, 24, 1.0f, 0.25f},
        {&pad, 0.25f, -12, 1.0f, 0.3f},
        {&pad, 0.25f, -8, 1.0f, 0.25f},
        {&pad, 0.25f, -5, 1.0f, 0.25f}},
       random);
  return Finish(std::move(out), character, kOneShotLoudnessDb);
}

Signal ButtonSound(const Character& character) {
  RandomSource random(102);
  Signal out = Canvas(0.5f);
  Play(out, character, {{&character.tap, 0.0f, 7, 0.04f, 1.0f}}, random);
  return Finish(std::move(out), character, kTapLoudnessDb);
}

Signal ColorButtonSound(const Character& character) {
  RandomSource random(103);
  Signal out = Canvas(0.6f);
  // A little rising bubble with a tap at its start: a drop of paint.
  const Envelope bubble{.attack = 0.004f, .decay = 0.05f, .sustain = 0.0f, .release = 0.06f};
  MixInto(out,
          GlideNote({.frequency = NoteHz(character.tonic + 2), .length = 0.07f, .velocity = 0.8f},
                    NoteHz(character.tonic + 12), bubble, kRate),
          0);
  Play(out, character, {{&character.tap, 0.0f, 12, 0.03f, 0.5f}}, random);
  return Finish(std::move(out), character, kTapLoudnessDb);
}

Signal BorderStepWonSound(const Character& character) {
  RandomSource random(104);
  Signal out = Canvas(1.6f);
  const Instrument& lead = character.lead;
  // A rising fifth to the octave: "done" without the full fanfare.
  Play(out, character,
       {{&lead, 0.0f, 7, 0.25f, 0.8f},
        {&lead, 0.11f, 12, 0.5f, 0.9f},
        {&character.sparkle, 0.11f, 19, 0.5f, 0.3f}},
       random);
  return Finish(std::move(out), character, kOneShotLoudnessDb);
}

Signal ColoringStepWonSound(const Character& character) {
  RandomSource random(105);
  Signal out = Canvas(1.8f);
  const Instrument& bell = character.sparkle;
  // Three quick bells up the chord over a low tonic: a sparkle for a filled area.
  Play(out, character,
       {{&character.lead, 0.0f, 0, 0.4f, 0.6f},
        {&bell, 0.0f, 12, 0.4f, 0.55f},
        {&bell, 0.07f, 16, 0.4f, 0.5f},
        {&bell, 0.14f, 19, 0.6f, 0.5f}},
       random);
  return Finish(std::move(out), character, kOneShotLoudnessDb);
}

Signal NextLevelSound(const Character& character) {
  RandomSource random(106);
  Signal out = Canvas(1.9f);
  MixInto(out, Whoosh(0.45f, 400, 2400, random), 0, 0.6f);
  const Instrument& lead = character.lead;
  Play(out, character,
       {{&lead, 0.15f, 0, 0.2f, 0.6f},
        {&lead, 0.21f, 4, 0.2f, 0.65f},
        {&lead, 0.27f, 7, 0.2f, 0.7f},
        {&lead, 0.33f, 12, 0.5f, 0.8f},
        {&character.sparkle, 0.33f, 16, 0.5f, 0.3f}},
       random);
  return Finish(std::move(out), character, kOneShotLoudnessDb);
}

Signal FailSound(const Character& character) {
  RandomSource random(107);
  Signal out = Canvas(1.8f);
  const Instrument& lead = character.lead;
  // Falling gently through a minor third: "not quite", never harsh.
  Play(out, character,
       {{&lead, 0.0f, 7, 0.3f, 0.7f},
        {&lead, 0.18f, 3, 0.3f, 0.65f},
        {&lead, 0.36f, 0, 0.6f, 0.6f},
        {&character.pad, 0.0f, -12, 0.5f, 0.25f}},
       random);
  return Finish(std::move(out), character, kOneShotLoudnessDb - 2);
}

Signal HintSound(const Character& character) {
  RandomSource random(108);
  Signal out = Canvas(1.7f);
  const Instrument& bell = character.sparkle;
  // A soft twinkle that points without startling.
  Play(out, character,
       {{&bell, 0.0f, 16, 0.3f, 0.5f},
        {&bell, 0.1f, 19, 0.3f, 0.45f},
        {&bell, 0.2f, 16, 0.3f, 0.4f},
        {&bell, 0.3f, 24, 0.5f, 0.4f}},
       random);
  return Finish(std::move(out), character, kOneShotLoudnessDb - 2);
}

}  // namespace pb::sound
