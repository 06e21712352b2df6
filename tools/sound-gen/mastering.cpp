/*
 * Brings a finished sound to its final level. Both paths take out the DC before normalising,
 * because an offset would count towards the measured loudness and peak.
 */
#include "tools/sound-gen/mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/sound-gen/analysis.h"
#include "tools/sound-gen/filters.h"

namespace pb::sound {
namespace {

constexpr float kDcCutoffHz = 25;
constexpr float kLoudnessWindowSeconds = 0.3f;
constexpr float kTailThreshold = 0.0005f;  // -66 dBFS
constexpr float kFadeInSeconds = 0.001f;
constexpr float kFadeOutSeconds = 0.03f;

}  // namespace

void Normalise(Signal& signal, int sampleRate, float loudnessDb) {
  const float loudness = LoudestWindowRms(signal, SamplesFor(kLoudnessWindowSeconds, sampleRate));
  const float peak = Peak(signal);
  // Silence would divide by 0 below, so it is left as it is.
  if (loudness <= 0 || peak <= 0) return;
  // The smaller gain wins: at -17 dB a loudness of 0.05 asks for 2.83, but a peak of 0.4 allows
  // only 0.84 / 0.4 = 2.1.
  const float gain = std::min(std::pow(10.0f, loudnessDb / 20.0f) / loudness, kPeakCeiling / peak);
  Scale(signal, gain);
}

void MasterOneShot(Signal& signal, int sampleRate, float loudnessDb) {
  OnePoleHighPass dcBlock(kDcCutoffHz, sampleRate);
  ProcessOnce(signal, dcBlock);
  Normalise(signal, sampleRate, loudnessDb);
  // The threshold is an absolute level, so trimming follows the scaling; the fades come last to
  // land on the new end.
  TrimSilentTail(signal, kTailThreshold);
  FadeEdges(signal, SamplesFor(kFadeInSeconds, sampleRate), SamplesFor(kFadeOutSeconds, sampleRate));
}

void MasterLoop(Signal& loop, int sampleRate, float loudnessDb) {
  OnePoleHighPass dcBlock(kDcCutoffHz, sampleRate);
  ProcessLooped(loop, dcBlock);
  Normalise(loop, sampleRate, loudnessDb);
}

}  // namespace pb::sound
