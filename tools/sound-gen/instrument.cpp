/*
 * Plays a note through the synthesis function that matches the tone type the instrument holds.
 */
#include "tools/sound-gen/instrument.h"

namespace pb::sound {

Signal Instrument::Play(const Note& note, int sampleRate, RandomSource& random) const {
  // std::visit needs an overload for each type in Tone, so a new tone type does not compile until
  // it has one here. Only plucks are handed `random`.
  struct Player {
    const Note& note;
    int sampleRate;
    RandomSource& random;
    Signal operator()(const AdditiveTone& tone) const { return AdditiveNote(note, tone, sampleRate); }
    Signal operator()(const FmTone& tone) const { return FmNote(note, tone, sampleRate); }
    Signal operator()(const PluckTone& tone) const { return PluckNote(note, tone, sampleRate, random); }
    Signal operator()(const PadTone& tone) const { return PadNote(note, tone, sampleRate); }
  };
  return std::visit(Player{note, sampleRate, random}, _tone);
}

}  // namespace pb::sound
