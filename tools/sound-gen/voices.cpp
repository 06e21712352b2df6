/*
 * Renders single notes by several kinds of synthesis, each into a fresh buffer sized from the
 * envelope's full length. The oscillators read shared one-cycle tables with phases counted in
 * cycles, so a frequency divided by the sample rate is the phase step per sample. Velocity and
 * envelope scale the result sample by sample. Only the plucked string draws random numbers; the
 * other notes depend on their arguments alone.
 */
#include "tools/sound-gen/voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/sound-gen/filters.h"

namespace pb::sound {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One cycle of a waveform, read with linear interpolation; phases are in cycles.
class Wavetable {
 public:
  static constexpr std::size_t kSize = 4096;

  template <class Shape>
  explicit Wavetable(Shape shape) {
    // Fills one entry past the cycle, the value at phase 1, so that interpolating from the last
    // step has a right-hand neighbour.
    for (std::size_t i = 0; i <= kSize; ++i) _table[i] = shape(static_cast<double>(i) / kSize);
  }

  float At(double phase) const {
    // Drops the whole cycles, also for negative phases: 2.25 reads at 0.25 * 4096 = 1024, and
    // -0.25 reads at 3072.
    const double wrapped = (phase - std::floor(phase)) * kSize;
    const auto index = static_cast<std::size_t>(wrapped);
    const auto fraction = static_cast<float>(wrapped - static_cast<double>(index));
    return _table[index] + fraction * (_table[index + 1] - _table[index]);
  }

 private:
  std::array<float, kSize + 1> _table{};
};

// Built on the first call and shared by all later ones.
const Wavetable& Sine() {
  static const Wavetable table([](double phase) { return static_cast<float>(std::sin(kTwoPi * phase)); });
  return table;
}

const Wavetable& Mellow() {
  static const Wavetable table([](double phase) {
    double sum = 0;
    for (int k = 1; k <= 6; ++k) sum += std::sin(kTwoPi * k * phase) / (k * k);
    // The weights 1/k^2 for k = 1 to 6 add up to about 1.491, so dividing by 1.5 keeps the wave
    // within -1..1.
    return static_cast<float>(sum / 1.5);
  });
  return table;
}

// The extra sample keeps the buffer from being empty even when the envelope's length comes to 0.
std::size_t NoteSamples(const Note& note, const Envelope& envelope, int sampleRate) {
  return SamplesFor(envelope.Length(note.length), sampleRate) + 1;
}

float TimeOf(std::size_t i, int sampleRate) { return static_cast<float>(i) / static_cast<float>(sampleRate); }

}  // namespace

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880 Hz. Fractions of a semitone
// work too.
float NoteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

Signal AdditiveNote(const Note& note, const AdditiveTone& tone, int sampleRate) {
  Signal out(NoteSamples(note, tone.envelope, sampleRate));
  for (const Partial& partial : tone.partials) {
    const double hz = note.frequency * partial.ratio;
    // A partial at the ceiling is skipped as well: ratio 8 on an 880 Hz note is 7040 Hz and stays
    // silent.
    if (hz >= kTonalCeilingHz) continue;
    const double step = hz / sampleRate;
    // Per-sample factor that brings the level to 1/e after `decay` seconds: 0.5 s at 44100 Hz
    // takes 22050 samples. Without a decay the factor is 1, which also avoids dividing by 0.
    const float fall =
        partial.decay > 0 ? std::exp(-1.0f / (partial.decay * static_cast<float>(sampleRate))) : 1.0f;
    float level = partial.amplitude;
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += level * Sine().At(step * static_cast<double>(i));
      level *= fall;
    }
  }
  // The envelope is common to all partials, so it is applied once to their sum.
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] *= note.velocity * tone.envelope.At(TimeOf(i, sampleRate), note.length);
  }
  return out;
}

Signal FmNote(const Note& note, const FmTone& tone, int sampleRate) {
  Signal out(NoteSamples(note, tone.envelope, sampleRate));
  // High notes get less modulation, so their sidebands stay under the tonal ceiling.
  const float index = tone.index * std::fmin(1.0f, 900.0f / note.frequency);
  const double carrierStep = static_cast<double>(note.frequency) / sampleRate;
  const double modulatorStep = carrierStep * tone.ratio;
  const float fall = std::exp(-1.0f / (tone.indexDecay * static_cast<float>(sampleRate)));
  float depth = index;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double at = static_cast<double>(i);
    const float modulation = depth * Sine().At(modulatorStep * at);
    out[i] = note.velocity * tone.envelope.At(TimeOf(i, sampleRate), note.length) *
             Sine().At(carrierStep * at + modulation / kTwoPi);
    depth *= fall;
  }
  return out;
}

Signal PluckNote(const Note& note, const PluckTone& tone, int sampleRate, RandomSource& random) {
  Signal out(NoteSamples(note, tone.envelope, sampleRate));
  // The loop's averaging filter delays by half a sample; an all-pass supplies the fraction left over.
  const double period = static_cast<double>(sampleRate) / note.frequency - 0.5;
  const auto length = static_cast<std::size_t>(period);
  const auto fraction = static_cast<float>(period - static_cast<double>(length));
  const float allPass = (1.0f - fraction) / (1.0f + fraction);
  std::vector<float> line(length);
  OnePoleLowPass burstFilter(tone.brightness, sampleRate);
  // The burst comes from the caller's generator, so the sound of a pluck depends on the draws made
  // before it.
  for (float& sample : line) sample = burstFilter.Process(random.Bipolar());
  float mean = 0;
  for (float sample : line) mean += sample;
  mean /= static_cast<float>(line.size());
  for (float& sample : line) sample -= mean;  // no DC trapped in the string

  float previous = 0, allPassIn = 0, allPassOut = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float current = line[at];
    const float averaged = tone.sustain * 0.5f * (current + previous);
    previous = current;
    // First-order all-pass: it needs its previous input and its own previous output, so the input
    // is stored only after this step.
    allPassOut = allPass * averaged + allPassIn - allPass * allPassOut;
    allPassIn = averaged;
    line[at] = allPassOut;
    if (++at == length) at = 0;
    // Plays the value read before the line was overwritten, so the first turn is the burst itself.
    out[i] = note.velocity * tone.envelope.At(TimeOf(i, sampleRate), note.length) * current;
  }
  return out;
}

Signal PadNote(const Note& note, const PadTone& tone, int sampleRate) {
  Signal out(NoteSamples(note, tone.envelope, sampleRate));
  for (int voice = 0; voice < tone.voices; ++voice) {
    // Spreads the voices evenly over -1..1: three voices get -1, 0 and 1, which at 7 cents means 7
    // below, in tune and 7 above. A single voice stays in tune and avoids dividing by 0.
    const float spread =
        tone.voices > 1 ? 2.0f * static_cast<float>(voice) / static_cast<float>(tone.voices - 1) - 1 : 0;
    const double step =
        static_cast<double>(note.frequency * std::exp2(spread * tone.detuneCents / 1200.0f)) / sampleRate;
    const double startPhase = 0.37 * voice;  // voices out of phase, so they beat gently instead of adding
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += Mellow().At(startPhase + step * static_cast<double>(i));
    }
  }
  // Out-of-phase voices add up roughly in power, so the gain falls with the square root of their
  // number.
  const float voiceGain = 1.0f / std::sqrt(static_cast<float>(tone.voices));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] *= voiceGain * note.velocity * tone.envelope.At(TimeOf(i, sampleRate), note.length);
  }
  return out;
}

}  // namespace pb::sound

namespace pb::sound {

// The phase is summed step by step because the frequency changes; multiplying the current step by
// the index would bend the pitch wrongly.
Signal GlideNote(const Note& note, float endHz, const Envelope& envelope, int sampleRate) {
  Signal out(NoteSamples(note, envelope, sampleRate));
  // At least one sample, so a note of length 0 does not divide by 0.
  const double glideSamples = std::max(1.0, static_cast<double>(note.length) * sampleRate);
  const double ratio = static_cast<double>(endHz) / note.frequency;
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double progress = std::min(1.0, static_cast<double>(i) / glideSamples);
    // Equal times cover equal musical intervals: from 400 to 1600 Hz the midpoint is 800, not
    // 1000. After the note's length the pitch holds at `endHz` through the release.
    phase += note.frequency * std::pow(ratio, progress) / sampleRate;
    out[i] = note.velocity * envelope.At(TimeOf(i, sampleRate), note.length) * Sine().At(phase);
  }
  return out;
}

}  // namespace pb::sound
