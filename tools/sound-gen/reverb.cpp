/*
 * Adds a room to a signal, one sample at a time. Six delay lines circulate the input side by side,
 * their sum runs through three more in a row, and the result is mixed under the untouched input.
 */
#include "tools/sound-gen/reverb.h"

namespace pb::sound {
namespace {

// Mutually prime lengths at 44100 Hz, so the echoes do not pile up on one pitch.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllPassLengths[] = {556, 441, 341};
constexpr float kInputGain = 0.05f;
constexpr float kAllPassFeedback = 0.5f;

std::size_t Scaled(int length, float factor) {
  const float scaled = static_cast<float>(length) * factor;
  // At least 1, because Process reads from a buffer before it compares the position with the
  // length.
  return scaled < 1.0f ? 1 : static_cast<std::size_t>(scaled);
}

}  // namespace

// A larger room has longer combs and more feedback: 0.7 at size 0 up to 0.98 at size 1. At 1 or
// more the tail would not die away.
Reverb::Reverb(const ReverbSettings& settings, int sampleRate)
    : _feedback(0.7f + 0.28f * settings.roomSize), _damping(settings.damping), _wet(settings.wet) {
  const float rateFactor = static_cast<float>(sampleRate) / 44100.0f;
  for (int length : kCombLengths) {
    _combs.push_back(
        {.buffer = std::vector<float>(Scaled(length, rateFactor * (0.8f + 0.4f * settings.roomSize)))});
  }
  for (int length : kAllPassLengths) {
    _allPasses.push_back({.buffer = std::vector<float>(Scaled(length, rateFactor))});
  }
}

float Reverb::Process(float input) {
  float combed = 0;
  for (Comb& comb : _combs) {
    const float delayed = comb.buffer[comb.at];
    // The smoothing sits inside the feedback path, so the highs lose more on each round.
    comb.filtered = delayed * (1.0f - _damping) + comb.filtered * _damping;
    comb.buffer[comb.at] = input * kInputGain + comb.filtered * _feedback;
    if (++comb.at == comb.buffer.size()) comb.at = 0;
    combed += delayed;
  }
  for (AllPass& allPass : _allPasses) {
    const float delayed = allPass.buffer[allPass.at];
    allPass.buffer[allPass.at] = combed + delayed * kAllPassFeedback;
    if (++allPass.at == allPass.buffer.size()) allPass.at = 0;
    combed = delayed - combed;
  }
  return input + _wet * combed;
}

}  // namespace pb::sound
