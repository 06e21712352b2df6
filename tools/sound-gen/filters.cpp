/*
 * Turns cutoffs in Hz into the fixed coefficients that the Process methods apply to each sample.
 * The one-pole filters share one formula; the second-order ones share a denominator and differ
 * only in their numerators.
 */
#include "tools/sound-gen/filters.h"

#include <cmath>
#include <numbers>

namespace pb::sound {
namespace {

// Lies between 0 and 1 for a positive cutoff, so the state closes in on the input without
// overshooting: 25 Hz at 44100 Hz gives about 0.0036.
float OnePoleCoefficient(float cutoffHz, int sampleRate) {
  return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(sampleRate));
}

struct Angle {
  float cosine;
  float alpha;
};

Angle AngleOf(float hz, float q, int sampleRate) {
  const float omega = 2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(sampleRate);
  return {std::cos(omega), std::sin(omega) / (2.0f * q)};
}

}  // namespace

OnePoleLowPass::OnePoleLowPass(float cutoffHz, int sampleRate)
    : _coefficient(OnePoleCoefficient(cutoffHz, sampleRate)) {}

OnePoleHighPass::OnePoleHighPass(float cutoffHz, int sampleRate)
    : _coefficient(OnePoleCoefficient(cutoffHz, sampleRate)) {}

Biquad Biquad::LowPass(float cutoffHz, float q, int sampleRate) {
  const auto [c, alpha] = AngleOf(cutoffHz, q, sampleRate);
  // At 0 Hz the numerator and the denominator both add up to 2 - 2c, so the lows pass at gain 1.
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(float cutoffHz, float q, int sampleRate) {
  const auto [c, alpha] = AngleOf(cutoffHz, q, sampleRate);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(float centreHz, float q, int sampleRate) {
  const auto [c, alpha] = AngleOf(centreHz, q, sampleRate);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

}  // namespace pb::sound
