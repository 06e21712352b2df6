/*
 * Edits sample buffers in place, mixing one into another at an offset or scaling and fading a
 * single one, and changes a length only when trimming a silent tail.
 */
#include "tools/sound-gen/signal.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace pb::sound {

void MixInto(Signal& target, const Signal& source, std::size_t start, float gain) {
  for (std::size_t i = 0; i < source.size() && start + i < target.size(); ++i) {
    target[start + i] += gain * source[i];
  }
}

// A start beyond the loop folds back (6 in a loop of 4 samples begins at 2), and a source longer
// than the loop laps it, adding to the same samples again.
void MixWrapped(Signal& loop, const Signal& source, std::size_t start, float gain) {
  assert(!loop.empty() && "a loop needs at least one sample");
  std::size_t at = start % loop.size();
  for (float sample : source) {
    loop[at] += gain * sample;
    if (++at == loop.size()) at = 0;
  }
}

void Scale(Signal& signal, float gain) {
  for (float& sample : signal) sample *= gain;
}

// Both lengths are cut to the signal, and where the ramps overlap their gains multiply. A ramp of
// 4 samples has gains 0, 0.15, 0.5 and 0.85.
void FadeEdges(Signal& signal, std::size_t fadeIn, std::size_t fadeOut) {
  const auto ramp = [](std::size_t i, std::size_t length) {
    return 0.5f -
           0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(length));
  };
  fadeIn = std::min(fadeIn, signal.size());
  fadeOut = std::min(fadeOut, signal.size());
  for (std::size_t i = 0; i < fadeIn; ++i) signal[i] *= ramp(i, fadeIn);
  // The last sample is exactly 0.
  for (std::size_t i = 0; i < fadeOut; ++i) signal[signal.size() - 1 - i] *= ramp(i, fadeOut);
}

void TrimSilentTail(Signal& signal, float threshold) {
  std::size_t keep = signal.size();
  while (keep > 1 && std::fabs(signal[keep - 1]) < threshold) --keep;
  signal.resize(keep);
}

}  // namespace pb::sound
