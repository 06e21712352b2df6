#pragma once
// Uniform random numbers from one seeded generator, so a run given the same seed plays the same way.
#include <cstdint>
#include <random>

namespace pb {

class Random {
 public:
  explicit Random(std::uint64_t seed) : _engine(seed) {}

  // A float in [min, max).
  float Range(float min, float max) {
    if (!(min < max)) return min;
    return std::uniform_real_distribution<float>(min, max)(_engine);
  }
  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(_engine);
  }

 private:
  std::mt19937_64 _engine;
};

}  // namespace pb
