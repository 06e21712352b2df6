#pragma once
// One of the synthesiser's voices with its settings, played by note.
#include <type_traits>
#include <variant>

#include "tools/sound-gen/voices.h"

namespace pb::sound {

class Instrument {
 public:
  using Tone = std::variant<AdditiveTone, FmTone, PluckTone, PadTone>;

  // Implicit on purpose: an instrument is nothing but its tone.
  template <class AnyTone>
  requires std::is_constructible_v<Tone, AnyTone> Instrument(const AnyTone& tone) : _tone(tone) {}

  Signal Play(const Note& note, int sampleRate, RandomSource& random) const;

 private:
  Tone _tone;
};

}  // namespace pb::sound
