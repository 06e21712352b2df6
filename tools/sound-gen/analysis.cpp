/*
 * Measures a finished signal held as a vector of float samples. The level functions make one pass
 * over it; EnergyShareAbove sums power spectra from Fft, and LoopJoinSurprise fits a predictor and
 * compares its errors at the loop point with those elsewhere. Nothing is kept between calls, and
 * an empty signal gives 0 from each measurement that takes samples.
 */
#include "tools/sound-gen/analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace pb::sound {
namespace {

// In-place radix-2 transform; the size is a power of two.
void Fft(std::vector<std::complex<float>>& data) {
  const std::size_t n = data.size();
  // Puts the samples in bit-reversed order, which the in-place passes below need. j counts with
  // its bits mirrored: for n = 8, i = 1 meets j = 4 and i = 3 meets j = 6. Testing i < j swaps
  // each pair once; without it a second swap would undo the first.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Each pass joins pairs of finished half-length transforms into one of twice the length, until
  // one of length n is left.
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const float angle = -2.0f * std::numbers::pi_v<float> / static_cast<float>(length);
    const std::complex<float> unit(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<float> twiddle(1);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<float> even = data[start + k];
        const std::complex<float> odd = data[start + k + length / 2] * twiddle;
        data[start + k] = even + odd;
        data[start + k + length / 2] = even - odd;
        twiddle *= unit;
      }
    }
  }
}

}  // namespace

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

float Rms(const std::vector<float>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Mean(const std::vector<float>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float sample : samples) sum += sample;
  return static_cast<float>(sum / static_cast<double>(samples.size()));
}

// The floor keeps log10 away from zero, so silence reads as -180 dB instead of minus infinity.
float ToDecibels(float level) { return 20.0f * std::log10(std::max(level, 1e-9f)); }

float LoudestWindowRms(const std::vector<float>& samples, std::size_t windowSize) {
  if (samples.empty()) return 0;
  windowSize = std::clamp<std::size_t>(windowSize, 1, samples.size());
  double sum = 0;
  for (std::size_t i = 0; i < windowSize; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  double loudest = sum;
  for (std::size_t i = windowSize; i < samples.size(); ++i) {
    // Slides the window by one sample, adding the square that enters and taking off the one that
    // leaves, so the cost does not grow with windowSize. Rounding can push the sum slightly below
    // zero, hence the max with 0 before the root.
    sum += static_cast<double>(samples[i]) * samples[i] -
           static_cast<double>(samples[i - windowSize]) * samples[i - windowSize];
    loudest = std::max(loudest, sum);
  }
  return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(windowSize)));
}

float EnergyShareAbove(const std::vector<float>& samples, int sampleRate, float cutoffHz) {
  constexpr std::size_t kWindow = 2048;
  // A short signal is padded with zeros to one full window and measured again; the padded copy has
  // exactly kWindow samples, so the call recurses once.
  if (samples.size() < kWindow) {
    std::vector<float> padded(samples);
    padded.resize(kWindow, 0.0f);
    return samples.empty() ? 0 : EnergyShareAbove(padded, sampleRate, cutoffHz);
  }
  // Bins are sampleRate / 2048 apart: a 6000 Hz cutoff at 48000 Hz gives bin 256.
  const auto cutoffBin = static_cast<std::size_t>(cutoffHz / static_cast<float>(sampleRate) * kWindow);
  double total = 0, above = 0;
  std::vector<std::complex<float>> window(kWindow);
  // Windows overlap by half, so sound faded by the edge of one Hann window is near the middle of
  // the next.
  for (std::size_t start = 0; start + kWindow <= samples.size(); start += kWindow / 2) {
    for (std::size_t i = 0; i < kWindow; ++i) {
      const float hann =
          0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kWindow);
      window[i] = hann * samples[start + i];
    }
    Fft(window);
    // Bin 0 is left out so that a constant offset does not count as energy.
    for (std::size_t bin = 1; bin < kWindow / 2; ++bin) {
      const double power = std::norm(window[bin]);
      total += power;
      if (bin >= cutoffBin) above += power;
    }
  }
  return total > 0 ? static_cast<float>(above / total) : 0.0f;
}

float LoopJoinSurprise(const std::vector<float>& samples) {
  constexpr std::size_t kOrder = 16;
  const std::size_t n = samples.size();
  if (n < 8 * kOrder) return 0;
  auto at = [&samples, n](std::size_t i) { return static_cast<double>(samples[i % n]); };
  // Autocorrelation of the loop as a loop, then the predictor by Levinson-Durbin.
  std::vector<double> correlation(kOrder + 1, 0.0);
  for (std::size_t lag = 0; lag <= kOrder; ++lag) {
    for (std::size_t i = 0; i < n; ++i) correlation[lag] += at(i) * at(i + lag);
  }
  if (correlation[0] <= 0) return 0;
  std::vector<double> predictor(kOrder + 1, 0.0);
  predictor[0] = 1;
  double error = correlation[0];
  // Each round extends the predictor by one coefficient and shrinks the remaining error; the test
  // on error prevents a division by zero once the fit is exact.
  for (std::size_t i = 1; i <= kOrder && error > 0; ++i) {
    double sum = correlation[i];
    for (std::size_t j = 1; j < i; ++j) sum += predictor[j] * correlation[i - j];
    const double reflection = -sum / error;
    std::vector<double> next = predictor;
    for (std::size_t j = 1; j < i; ++j) next[j] = predictor[j] + reflection * predictor[i - j];
    next[i] = reflection;
    predictor = next;
    error *= 1 - reflection * reflection;
  }
  // Prediction error at sample i, looking back across the loop point where needed.
  auto residual = [&](std::size_t i) {
    double sum = 0;
    // Adding n before subtracting j keeps the unsigned index from going below zero; at wraps it
    // back.
    for (std::size_t j = 0; j <= kOrder; ++j) sum += predictor[j] * at(i + n - j);
    return static_cast<float>(std::fabs(sum));
  };
  std::vector<float> inside;
  // Starts at kOrder so that no sample here looks back across the loop point.
  for (std::size_t i = kOrder; i < n; ++i) inside.push_back(residual(i));
  const auto quantile =
      inside.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(inside.size() - 1) * 0.999);
  // Only the element at quantile has to be in its sorted place, so a full sort is not needed. With
  // 1000 residuals the index is 998, leaving one at or above it.
  std::nth_element(inside.begin(), quantile, inside.end());
  float join = 0;
  for (std::size_t i = 0; i < 4; ++i) join = std::max(join, residual(i));
  return *quantile > 0 ? join / *quantile : 0.0f;
}

}  // namespace pb::sound
