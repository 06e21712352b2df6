#pragma once
// The game's short sounds, each in the given character: the win, the interface taps, the step rewards,
// the next level, and the fail and hint cues.
#include "tools/sound-gen/character.h"
#include "tools/sound-gen/signal.h"

namespace pb::sound {

// One-shots are made at this rate: their bells and taps reach a few kHz.
inline constexpr int kOneShotRate = 44100;

Signal WinSound(const Character& character);
Signal ButtonSound(const Character& character);
Signal ColorButtonSound(const Character& character);
Signal BorderStepWonSound(const Character& character);
Signal ColoringStepWonSound(const Character& character);
Signal NextLevelSound(const Character& character);
Signal FailSound(const Character& character);
Signal HintSound(const Character& character);

}  // namespace pb::sound
