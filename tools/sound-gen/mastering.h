#pragma once
// The last step of every sound: no DC, a common loudness so clips sit well together, peaks safely under
// full scale, and for one-shots silent edges.
#include "tools/sound-gen/signal.h"

namespace pb::sound {

// No sample above this (-1.5 dBFS).
inline constexpr float kPeakCeiling = 0.84f;

// Scales so the loudest 300 ms sit at `loudnessDb` (RMS, dBFS), less if the peak would pass the ceiling.
void Normalise(Signal& signal, int sampleRate, float loudnessDb);

// A one-shot: removes DC, normalises, drops the inaudible tail, fades both ends to 0.
void MasterOneShot(Signal& signal, int sampleRate, float loudnessDb);

// A loop: removes DC as a loop (no seam) and normalises; its ends are left as they are.
void MasterLoop(Signal& loop, int sampleRate, float loudnessDb);

}  // namespace pb::sound
