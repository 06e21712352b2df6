#include "tools/sound-gen/envelope.h"

#include <cmath>
#include <numbers>

namespace pb::sound {
namespace {

float HeldLevel(const Envelope& envelope, float time) {
  if (time < envelope.attack) {
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * time / envelope.attack);
  }
  const float sinceAttack = time - envelope.attack;
  return envelope.sustain + (1.0f - envelope.sustain) * std::exp(-sinceAttack / envelope.decay);
}

}  // namespace

float Envelope::At(float time, float noteOff) const {
  if (time <= 0.0f) return 0.0f;
  if (time < noteOff) return HeldLevel(*this, time);
  const float sinceOff = time - noteOff;
  if (sinceOff >= release) return 0.0f;
  // A squared fall: quick at first like a natural decay, and flat at its end, reaching 0 exactly.
  const float left = 1.0f - sinceOff / release;
  return HeldLevel(*this, noteOff) * left * left;
}

}  // namespace pb::sound
