#pragma once
// The two sound characters of the game: the instruments, key and room every clip of a set is made with.
#include "tools/sound-gen/instrument.h"
#include "tools/sound-gen/reverb.h"

namespace pb::sound {

struct Character {
  float tonic;          // MIDI note the one-shots are built on
  Instrument lead;      // melodies and the main notes of the one-shots
  Instrument sparkle;   // bells over the top
  Instrument tap;       // short knocks of the interface buttons
  Instrument arpeggio;  // broken chords in the music
  Instrument pad;       // held chords
  Instrument bass;
  ReverbSettings room;
};

// Bright and playful: kalimba, FM bells and marimba in C major.
const Character& BrightCharacter();
// Warm and mellow: plucked strings, a soft electric piano and a wide pad in F major, in a larger room.
const Character& WarmCharacter();

}  // namespace pb::sound
