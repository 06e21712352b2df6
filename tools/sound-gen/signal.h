#pragma once
// Mono sample buffers and the few whole-buffer operations every sound is built from.
#include <cstddef>
#include <vector>

namespace pb::sound {

using Signal = std::vector<float>;

inline std::size_t SamplesFor(double seconds, int sampleRate) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * sampleRate + 0.5);
}

// Adds `source` times `gain` into `target` from `start` on; what runs past the end is dropped.
void MixInto(Signal& target, const Signal& source, std::size_t start, float gain = 1.0f);

// The same for a loop: what runs past the end comes in again at the start, so a note that rings over the
// loop point is heard across it.
void MixWrapped(Signal& loop, const Signal& source, std::size_t start, float gain = 1.0f);

// Runs a stateful processor (anything with `float Process(float)`) over a loop as if it had been playing
// forever: a first pass over the loop only warms it up (filter memories, reverb tails), the second pass
// is kept. The result joins its own start without a seam.
template <class Processor>
void ProcessLooped(Signal& loop, Processor& processor) {
  for (float sample : loop) processor.Process(sample);
  for (float& sample : loop) sample = processor.Process(sample);
}

template <class Processor>
void ProcessOnce(Signal& signal, Processor& processor) {
  for (float& sample : signal) sample = processor.Process(sample);
}

void Scale(Signal& signal, float gain);

// Raised-cosine ramps over the first and last samples, so a one-shot starts and ends at silence.
void FadeEdges(Signal& signal, std::size_t fadeIn, std::size_t fadeOut);

// Drops the tail once everything after it stays below `threshold` (keeps at least one sample).
void TrimSilentTail(Signal& signal, float threshold);

}  // namespace pb::sound
