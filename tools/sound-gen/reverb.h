#pragma once
// A small room: parallel damped comb filters into series all-pass filters, mixed under the dry signal.
#include <cstddef>
#include <vector>

namespace pb::sound {

struct ReverbSettings {
  float roomSize = 0.5f;  // 0 small .. 1 large: the length of the tail
  float damping = 0.4f;   // 0 bright .. 1 dark: how fast the highs fade in the tail
  float wet = 0.2f;       // level of the reverberation under the unchanged dry signal
};

class Reverb {
 public:
  Reverb(const ReverbSettings& settings, int sampleRate);
  float Process(float input);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t at = 0;
    float filtered = 0;
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t at = 0;
  };
  std::vector<Comb> _combs;
  std::vector<AllPass> _allPasses;
  float _feedback;
  float _damping;
  float _wet;
};

}  // namespace pb::sound
