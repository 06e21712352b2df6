/*
 * Defines two fixed sets of instrument settings, one bright and one warm, each giving a tonic, a
 * tone for every musical role and a room. The tables of partials and the shared envelope at the
 * top feed the additive tones; the other tones are set up in place. Callers get a reference to a
 * constant object built on first use, so both sets can be shared freely.
 */
#include "tools/sound-gen/character.h"

namespace pb::sound {
namespace {

// Kalimba: a strong fundamental and the tine's high, quickly fading overtones.
constexpr Partial kKalimba[] = {{1.0f, 1.0f, 0.9f}, {3.0f, 0.10f, 0.18f}, {5.4f, 0.07f, 0.05f}};
// Marimba: the bar's tuned overtones at about 4 and 10 times the fundamental, both short.
constexpr Partial kMarimba[] = {{1.0f, 1.0f, 0.45f}, {3.93f, 0.16f, 0.06f}, {9.2f, 0.03f, 0.02f}};
// Each entry gives a frequency ratio, a level and a fade time. The higher partials fade sooner, so
// the tap starts hard and ends on its fundamental.
constexpr Partial kWoodTap[] = {{1.0f, 1.0f, 0.045f}, {2.76f, 0.35f, 0.02f}, {5.4f, 0.08f, 0.01f}};
constexpr Partial kFeltTap[] = {{1.0f, 1.0f, 0.06f}, {2.0f, 0.25f, 0.03f}};
constexpr Partial kRoundBass[] = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.22f, 0.35f}, {3.0f, 0.07f, 0.2f}};

// With sustain at full level the long decay has nothing to fall to, so the fading comes from the
// tone itself and this envelope shapes just the start and the release.
constexpr Envelope kStruck{.attack = 0.003f, .decay = 20.0f, .sustain = 1.0f, .release = 0.35f};

}  // namespace

// The static is initialised once, even with several threads, and lives until the program ends, so
// the reference may be kept. Designated initialisers must follow the order in which the fields are
// declared.
const Character& BrightCharacter() {
  static const Character character{
      .tonic = 72,  // C5
      .lead = AdditiveTone{kKalimba, kStruck},
      .sparkle = FmTone{.ratio = 3.5f,
                        .index = 1.1f,
                        .indexDecay = 0.35f,
                        .envelope = {.attack = 0.002f, .decay = 0.7f, .sustain = 0.0f, .release = 0.5f}},
      .tap = AdditiveTone{kWoodTap, {.attack = 0.001f, .decay = 20.0f, .sustain = 1.0f, .release = 0.08f}},
      .arpeggio = AdditiveTone{kMarimba, kStruck},
      .pad = PadTone{},
      .bass = AdditiveTone{kRoundBass, {.attack = 0.012f, .decay = 0.5f, .sustain = 0.55f, .release = 0.25f}},
      .room = {.roomSize = 0.55f, .damping = 0.45f, .wet = 0.25f},
  };
  return character;
}

// The tonic lies seven semitones below the bright one, 65 against 72. Lead, arpeggio and bass are
// plucked here instead of additive, with brightness falling from 2200 to 1500 to 700.
const Character& WarmCharacter() {
  static const Character character{
      .tonic = 65,  // F4
      .lead = PluckTone{.brightness = 2200,
                        .sustain = 0.996f,
                        .envelope = {.attack = 0.002f, .decay = 20.0f, .sustain = 1.0f, .release = 0.4f}},
      .sparkle = FmTone{.ratio = 1.0f,
                        .index = 1.6f,
                        .indexDecay = 0.45f,
                        .envelope = {.attack = 0.004f, .decay = 1.1f, .sustain = 0.0f, .release = 0.6f}},
      .tap = AdditiveTone{kFeltTap, {.attack = 0.002f, .decay = 20.0f, .sustain = 1.0f, .release = 0.1f}},
      .arpeggio = PluckTone{.brightness = 1500,
                            .sustain = 0.994f,
                            .envelope = {.attack = 0.002f, .decay = 20.0f, .sustain = 1.0f, .release = 0.3f}},
      .pad = PadTone{.voices = 4,
                     .detuneCents = 9,
                     .envelope = {.attack = 0.9f, .decay = 1.5f, .sustain = 0.85f, .release = 1.5f}},
      .bass = PluckTone{.brightness = 700,
                        .sustain = 0.998f,
                        .envelope = {.attack = 0.004f, .decay = 20.0f, .sustain = 1.0f, .release = 0.3f}},
      .room = {.roomSize = 0.72f, .damping = 0.6f, .wet = 0.3f},
  };
  return character;
}

}  // namespace pb::sound
