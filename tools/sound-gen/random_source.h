#pragma once
// The synthesiser's own seeded random numbers (splitmix64), so every build writes the same bytes on every
// compiler and standard library.
#include <cstdint>

namespace pb::sound {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : _state(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
  // In [-1, 1).
  float Bipolar() { return 2.0f * Unit() - 1.0f; }
  float Range(float min, float max) { return min + (max - min) * Unit(); }

 private:
  std::uint64_t _state;
};

}  // namespace pb::sound
