// The synthesiser's pieces, where a fault would be heard: clicks at note ends, seams at loop points,
// out-of-tune strings, hiss above the tonal range, broken WAV files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/audio/wav.h"
#include "tools/sound-gen/analysis.h"
#include "tools/sound-gen/envelope.h"
#include "tools/sound-gen/filters.h"
#include "tools/sound-gen/random_source.h"
#include "tools/sound-gen/reverb.h"
#include "tools/sound-gen/signal.h"
#include "tools/sound-gen/voices.h"
#include "tools/sound-gen/wav_writer.h"

namespace pb::sound {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// A full-scale sine that starts at exactly zero. The phase is worked out from the sample index and
// not summed up, so rounding errors do not build up along the signal.
Signal Sine(float hz, float seconds, int sampleRate) {
  Signal out(SamplesFor(seconds, sampleRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) /
                      static_cast<float>(sampleRate));
  }
  return out;
}

// The caller names the seed, so the fixed thresholds in the tests below are meant to meet the same
// noise on each run.
Signal Noise(std::size_t length, std::uint64_t seed) {
  RandomSource random(seed);
  Signal out(length);
  for (float& sample : out) sample = random.Bipolar();
  return out;
}

TEST(EnvelopeTest, RisesSmoothlyAndEndsExactlyAtZero) {
  const Envelope envelopes[] = {
      {.attack = 0.005f, .decay = 0.2f, .sustain = 0.0f, .release = 0.1f},
      {.attack = 0.6f, .decay = 1.0f, .sustain = 0.8f, .release = 1.2f},
      {.attack = 0.001f, .decay = 20.0f, .sustain = 1.0f, .release = 0.08f},
  };
  for (const Envelope& envelope : envelopes) {
    // The first note-off, 0.5 ms, falls inside the attack of all three envelopes, so the release
    // has to start from a level still on its way up. The second does so only for the 0.6 s attack,
    // and the last comes after every attack.
    for (float noteOff : {0.0005f, 0.05f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << "attack " << envelope.attack << ", note off " << noteOff);
      EXPECT_EQ(envelope.At(0.0f, noteOff), 0.0f);
      EXPECT_EQ(envelope.At(envelope.Length(noteOff), noteOff), 0.0f);
      EXPECT_EQ(envelope.At(envelope.Length(noteOff) + 1.0f, noteOff), 0.0f);
      // Sampled at 44.1 kHz, no step is steeper than a 1 ms rise: no click, not even at the release.
      float previous = 0;
      // Runs past the envelope's length, so the step down to the final zero is checked too.
      for (int i = 1; i <= static_cast<int>(envelope.Length(noteOff) * 44100) + 2; ++i) {
        const float level = envelope.At(static_cast<float>(i) / 44100, noteOff);
        ASSERT_GE(level, 0.0f);
        ASSERT_LE(level, 1.0f);
        // A straight 1 ms rise climbs 1 / 44.1, about 0.023, per sample. The limit leaves room for
        // a curved one: half a cosine is steepest at about 0.036.
        ASSERT_LT(std::fabs(level - previous), 0.04f) << "at sample " << i;
        previous = level;
      }
    }
  }
}

TEST(SignalTest, FadeEdgesStartsAndEndsAtSilence) {
  Signal signal(100, 0.5f);
  // The fades are 10 and 20 samples long, so sample 50 lies between them and must keep its level.
  FadeEdges(signal, 10, 20);
  EXPECT_EQ(signal.front(), 0.0f);
  EXPECT_EQ(signal.back(), 0.0f);
  EXPECT_FLOAT_EQ(signal[50], 0.5f);
  Signal shorter(5, 1.0f);
  FadeEdges(shorter, 50, 50);  // longer fades than the signal: still no crash, still silent ends
  EXPECT_EQ(shorter.front(), 0.0f);
  EXPECT_EQ(shorter.back(), 0.0f);
}

TEST(SignalTest, MixWrappedBringsWhatRunsPastTheEndInAtTheStart) {
  Signal loop(4, 0.0f);
  // Six samples from offset 2 in a loop of four land on 2, 3, 0, 1, 2, 3. Position 2 therefore
  // gets 0.5 * 1 + 0.5 * 5 = 3, and the gain applies to the wrapped part as well.
  MixWrapped(loop, {1, 2, 3, 4, 5, 6}, 2, 0.5f);
  EXPECT_THAT(loop, ElementsAre(1.5f + 0.0f, 2.0f, 0.5f + 2.5f, 1.0f + 3.0f));
  Signal clipped(3, 0.0f);
  // The plain mix drops what runs past the end: the 3 would fall on index 3, and the target keeps
  // its length.
  MixInto(clipped, {1, 2, 3}, 1);
  EXPECT_THAT(clipped, ElementsAre(0, 1, 2));
}

// A loop processed as a loop equals the same loop deep inside an endless repetition of it: the reverb's
// tail and the filters' memories wrap round, and the length stays the same.
TEST(SignalTest, ProcessLoopedMatchesTheSteadyStateOfARepeatedLoop) {
  const Signal loop = Noise(30000, 7);
  // Takes a factory and not a processor, so the reference run starts from a fresh state and shares
  // nothing with the processor given to ProcessLooped.
  auto steadyState = [&loop](auto makeProcessor) {
    auto processor = makeProcessor();
    Signal last(loop.size());
    // Each pass overwrites the last, so only the fourth is compared, when the start-up transient
    // has had three passes to die away. The processor must not be recreated between passes.
    for (int repeat = 0; repeat < 4; ++repeat) {
      for (std::size_t i = 0; i < loop.size(); ++i) last[i] = processor.Process(loop[i]);
    }
    return last;
  };
  const auto reverb = [] { return Reverb({.roomSize = 0.4f, .damping = 0.5f, .wet = 0.3f}, 22050); };
  const auto lowPass = [] { return Biquad::LowPass(2000, 0.7f, 44100); };
  const auto highPass = [] { return OnePoleHighPass(25, 44100); };

  // ProcessLooped works in place, so each processor gets its own copy and the loop stays unchanged
  // for the reference runs.
  Signal reverbed = loop, lowPassed = loop, highPassed = loop;
  auto room = reverb();
  auto soften = lowPass();
  auto dcBlock = highPass();
  ProcessLooped(reverbed, room);
  ProcessLooped(lowPassed, soften);
  ProcessLooped(highPassed, dcBlock);
  ASSERT_EQ(reverbed.size(), loop.size());
  EXPECT_THAT(reverbed, Pointwise(FloatNear(1e-3f), steadyState(reverb)));
  EXPECT_THAT(lowPassed, Pointwise(FloatNear(1e-4f), steadyState(lowPass)));
  EXPECT_THAT(highPassed, Pointwise(FloatNear(1e-3f), steadyState(highPass)));
}

TEST(ReverbTest, AnImpulseRingsOnAndDiesAway) {
  Reverb room({.roomSize = 0.55f, .damping = 0.45f, .wet = 0.25f}, 44100);
  Signal signal(SamplesFor(8.0f, 44100), 0.0f);
  signal[0] = 1.0f;
  ProcessOnce(signal, room);
  EXPECT_FLOAT_EQ(signal[0], 1.0f);  // the dry impulse is kept
  // Skipping the first 1000 samples, about 23 ms, keeps the dry impulse out of the early level, so
  // the check is on the reverb alone.
  const Signal early(signal.begin() + 1000, signal.begin() + 20000);
  const Signal late(signal.end() - 20000, signal.end());
  EXPECT_GT(Rms(early), 1e-4f);
  // A factor of 1e-3 in amplitude is a fall of 60 dB, measured here over roughly the last half
  // second of eight.
  EXPECT_LT(Rms(late), Rms(early) * 1e-3f);
}

// The period of a tone, from the strongest autocorrelation over the lag range of 100..1000 Hz.
float MeasuredHz(const Signal& signal, int sampleRate) {
  // Skips the first eighth, where the attack is, and compares half the signal with its shifted
  // self. Five eighths of the signal plus the longest lag, a hundredth of a second, must fit in
  // it, or the sums read past the end.
  const std::size_t from = signal.size() / 8, length = signal.size() / 2;
  std::size_t bestLag = 0;
  double best = -1;
  for (std::size_t lag = static_cast<std::size_t>(sampleRate / 1000);
       lag <= static_cast<std::size_t>(sampleRate / 100); ++lag) {
    double sum = 0;
    for (std::size_t i = from; i < from + length; ++i)
      sum += static_cast<double>(signal[i]) * signal[i + lag];
    // The strict comparison keeps the shortest lag on a tie. Multiples of the period correlate
    // strongly too, and picking one would report a tone an octave or more too low.
    if (sum > best) best = sum, bestLag = lag;
  }
  // Refine between the neighbouring lags with a parabola through the three correlations.
  auto at = [&](std::size_t lag) {
    double sum = 0;
    for (std::size_t i = from; i < from + length; ++i)
      sum += static_cast<double>(signal[i]) * signal[i + lag];
    return sum;
  };
  const double left = at(bestLag - 1), centre = at(bestLag), right = at(bestLag + 1);
  // The offset is the top of the parabola, in lags from the best one. Correlations of 8, 10 and 9
  // give 0.5 * -1 / -3, about 0.17, towards the larger neighbour. Without it the tuning check
  // could not work: at 22050 Hz, MIDI 76 has a period of about 33.4 samples, and one whole lag is
  // some 50 cents.
  const double offset = 0.5 * (left - right) / (left - 2 * centre + right);
  return static_cast<float>(sampleRate / (static_cast<double>(bestLag) + offset));
}

TEST(VoicesTest, PluckedStringsAreInTune) {
  for (int sampleRate : {22050, 44100}) {
    // These notes run from 110 to about 659 Hz, inside the range MeasuredHz searches; a note
    // outside it would be measured wrongly.
    for (float midi : {45.0f, 57.0f, 64.0f, 69.0f, 76.0f}) {
      // Created anew for each note, so adding or reordering notes does not change the random input
      // of the others.
      RandomSource random(3);
      const float hz = NoteHz(midi);
      const Signal note = PluckNote({.frequency = hz, .length = 0.6f}, {}, sampleRate, random);
      // 3 cents.
      EXPECT_NEAR(MeasuredHz(note, sampleRate), hz, hz * 0.0018f) << "MIDI " << midi << " at " << sampleRate;
    }
  }
}

TEST(VoicesTest, NotesStartAndEndSilentAndStayBelowTheTonalCeiling) {
  const Partial partials[] = {{1, 1, 0.5f}, {3.93f, 0.2f, 0.1f}, {9.2f, 0.05f, 0.05f}};
  const Envelope envelope{.attack = 0.003f, .decay = 0.5f, .sustain = 0.2f, .release = 0.3f};
  RandomSource random(5);
  for (float midi : {48.0f, 72.0f, 96.0f}) {
    const Note note{.frequency = NoteHz(midi), .length = 0.4f, .velocity = 1};
    const Signal rendered[] = {
        AdditiveNote(note, {partials, envelope}, 44100),
        FmNote(note, {.ratio = 3.5f, .index = 1.2f, .indexDecay = 0.4f, .envelope = envelope}, 44100),
        PluckNote(note, {.envelope = envelope}, 44100, random), PadNote(note, {.envelope = envelope}, 44100),
        GlideNote(note, note.frequency * 1.5f, envelope, 44100)};
    for (const Signal& signal : rendered) {
      SCOPED_TRACE(::testing::Message() << "MIDI " << midi);
      // Must stop the test here, because front and back may not be called on an empty signal.
      ASSERT_FALSE(signal.empty());
      EXPECT_EQ(signal.front(), 0.0f);
      EXPECT_NEAR(signal.back(), 0.0f, 1e-6f);
      EXPECT_GT(Rms(signal), 0.01f);
      // MIDI 96 is about 2093 Hz, so its fourth harmonic already lies above 8 kHz; the ceiling is
      // therefore checked for the two lower notes only.
      if (midi <= 72) {
        EXPECT_LT(EnergyShareAbove(signal, 44100, 8000), 0.01f);
      }
    }
  }
}

TEST(AnalysisTest, EnergyShareAboveFindsWhereTheToneIs) {
  EXPECT_LT(EnergyShareAbove(Sine(1000, 0.5f, 44100), 44100, 8000), 1e-4f);
  EXPECT_GT(EnergyShareAbove(Sine(10000, 0.5f, 44100), 44100, 8000), 0.999f);
  // White noise spreads its energy evenly up to 22050 Hz, so half of it lies above 11025 Hz. The
  // tolerance covers the chance variation of one second of noise.
  EXPECT_NEAR(EnergyShareAbove(Noise(44100, 1), 44100, 11025), 0.5f, 0.02f);
  EXPECT_EQ(EnergyShareAbove({}, 44100, 8000), 0.0f);
}

TEST(AnalysisTest, LoopJoinSurpriseTellsASeamlessLoopFromACutOne) {
  // 441 Hz at 44100 Hz: 100 samples a cycle, so 20 cycles join seamlessly; 20.25 end on a crest.
  EXPECT_LE(LoopJoinSurprise(Sine(441, 2000.0f / 44100, 44100)), 1.0f);
  EXPECT_GT(LoopJoinSurprise(Sine(441, 2025.0f / 44100, 44100)), 10.0f);
  // Band-limited noise, looped, and the same noise cut short.
  Signal noise = Noise(20000, 11);
  // The band limit makes each sample largely predictable from those before it. Plain white noise
  // would surprise a predictor everywhere, and a cut could not be told apart.
  Biquad band = Biquad::BandPass(1500, 1.0f, 44100);
  ProcessLooped(noise, band);
  EXPECT_LE(LoopJoinSurprise(noise), 1.5f);
  // Dropping the first 137 samples leaves the end followed by a sample from elsewhere in the loop,
  // which breaks the join made by ProcessLooped.
  EXPECT_GT(LoopJoinSurprise(Signal(noise.begin() + 137, noise.end())), 2.0f);
}

TEST(WavWriterTest, WritesSixteenBitMonoThatTheGameReads) {
  const Signal samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f};
  const std::string bytes = EncodeWav(samples, 22050);
  std::string error;
  const auto clip = DecodeWav(bytes, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_EQ(clip->channels, 1);
  // Full scale is 32767 both ways: 0.5 gives 16383.5, rounded away from zero to 16384. Values
  // beyond 1 are clamped and do not wrap round, so -3 becomes -32767.
  EXPECT_THAT(clip->samples, ElementsAre(0, 16384, -16384, 32767, -32767, 32767, -32767));
  // A 44-byte header and two bytes per sample: 44 + 7 * 2 = 58, with nothing after the data.
  EXPECT_EQ(bytes.size(), 44 + samples.size() * 2);
}

}  // namespace
}  // namespace pb::sound
