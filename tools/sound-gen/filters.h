#pragma once
// Gentle filters: one-pole low- and high-pass, and second-order sections for band-limiting and resonances.

namespace pb::sound {

class OnePoleLowPass {
 public:
  OnePoleLowPass(float cutoffHz, int sampleRate);
  float Process(float input) { return _state += _coefficient * (input - _state); }

 private:
  float _coefficient;
  float _state = 0;
};

// Also removes any DC offset.
class OnePoleHighPass {
 public:
  OnePoleHighPass(float cutoffHz, int sampleRate);
  float Process(float input) {
    _lowPassed += _coefficient * (input - _lowPassed);
    return input - _lowPassed;
  }

 private:
  float _coefficient;
  float _lowPassed = 0;
};

class Biquad {
 public:
  static Biquad LowPass(float cutoffHz, float q, int sampleRate);
  static Biquad HighPass(float cutoffHz, float q, int sampleRate);
  // Peak gain 1 at the centre.
  static Biquad BandPass(float centreHz, float q, int sampleRate);

  // These coefficients with the other filter's memory: a filter whose settings move without a jump.
  Biquad WithStateOf(const Biquad& other) const {
    Biquad moved = *this;
    moved._z1 = other._z1;
    moved._z2 = other._z2;
    return moved;
  }

  float Process(float input) {
    const float output = _b0 * input + _z1;
    _z1 = _b1 * input - _a1 * output + _z2;
    _z2 = _b2 * input - _a2 * output;
    return output;
  }

 private:
  Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
      : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}
  float _b0, _b1, _b2, _a1, _a2;
  float _z1 = 0, _z2 = 0;
};

}  // namespace pb::sound
