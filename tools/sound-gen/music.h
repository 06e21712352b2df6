#pragma once
// The background music: a calm loop of chords, bass, broken chords and a melody in one character.
#include "tools/sound-gen/character.h"
#include "tools/sound-gen/signal.h"

namespace pb::sound {

// The music is soft and band-limited well below 8 kHz, so 22050 Hz loses nothing and halves the file.
inline constexpr int kMusicRate = 22050;

// Bright: C major, 4/4 at 100 beats a minute, 12 bars (28.8 s).
Signal BrightMusic(const Character& character);
// Warm: F major, 3/4 at 90 beats a minute, 16 bars (32 s).
Signal WarmMusic(const Character& character);

}  // namespace pb::sound
