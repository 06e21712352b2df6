#pragma once
// Measurements of a finished sound, for the generator's report and for the tests: levels, offset,
// how much energy sits high in the spectrum, and how smoothly a loop joins itself.
#include <cstddef>
#include <vector>

namespace pb::sound {

float Peak(const std::vector<float>& samples);
float Rms(const std::vector<float>& samples);
float Mean(const std::vector<float>& samples);
float ToDecibels(float level);

// RMS of the loudest window of `windowSize` samples (the whole signal when it is shorter).
float LoudestWindowRms(const std::vector<float>& samples, std::size_t windowSize);

// The share of the signal's energy above `cutoffHz`, from the power spectra of consecutive windows.
float EnergyShareAbove(const std::vector<float>& samples, int sampleRate, float cutoffHz);

// How unexpected a loop's join is: a linear predictor fitted to the whole loop runs across the loop
// point, and its largest error on the first samples after it is given as a share of the error that 99.9 %
// of the samples inside the loop stay under. A seamless loop gives about 1 or less; a cut gives much more.
float LoopJoinSurprise(const std::vector<float>& samples);

}  // namespace pb::sound
