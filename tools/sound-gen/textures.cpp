#include "tools/sound-gen/textures.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sound-gen/filters.h"
#include "tools/sound-gen/mastering.h"
#include "tools/sound-gen/random_source.h"

namespace pb::sound {
namespace {

constexpr int kRate = kTextureRate;
constexpr float kLoopSeconds = 2.0f;
constexpr float kTextureLoudnessDb = -22;

// A slow swell made of whole cycles over the loop, so it is periodic with it.
struct Swell {
  float cyclesPerLoop;
  float depth;
  float phase;
};

float Motion(const std::vector<Swell>& swells, float position) {
  float level = 1;
  for (const Swell& swell : swells) {
    level += swell.depth *
             std::cos(2.0f * std::numbers::pi_v<float> * (swell.cyclesPerLoop * position + swell.phase));
  }
  return level;
}

struct TextureRecipe {
  std::uint64_t seed;
  float bandHz, bandQ, bandGain;  // the main band of the hiss
  float bodyHz, bodyQ, bodyGain;  // a lower band for the body of the stroke
  std::vector<Swell> strokes;     // loudness motion over the loop
  float grainsPerSecond;          // short bursts of the paper's fibre
  float grainHz, grainQ, grainGain;
  float lowPassHz;  // the whole texture stays soft
};

Signal RenderTexture(const TextureRecipe& recipe) {
  RandomSource random(recipe.seed);
  Signal noise(SamplesFor(kLoopSeconds, kRate));
  for (float& sample : noise) sample = random.Bipolar();

  // The bands filter the same noise as a loop, so they join themselves without a seam.
  Signal band = noise, body = noise;
  Biquad bandFilter = Biquad::BandPass(recipe.bandHz, recipe.bandQ, kRate);
  Biquad bodyFilter = Biquad::BandPass(recipe.bodyHz, recipe.bodyQ, kRate);
  ProcessLooped(band, bandFilter);
  ProcessLooped(body, bodyFilter);

  // Grain: sparse clicks of random strength rung through a resonance; late ones wrap to the start.
  Signal clicks(noise.size());
  const auto grains = static_cast<std::size_t>(recipe.grainsPerSecond * kLoopSeconds);
  for (std::size_t i = 0; i < grains; ++i) {
    const auto at = static_cast<std::size_t>(random.Unit() * static_cast<float>(clicks.size()));
    clicks[at] += random.Range(0.3f, 1.0f) * (random.Unit() < 0.5f ? -1.0f : 1.0f);
  }
  Biquad grainFilter = Biquad::BandPass(recipe.grainHz, recipe.grainQ, kRate);
  ProcessLooped(clicks, grainFilter);

  Signal out(noise.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float position = static_cast<float>(i) / static_cast<float>(out.size());
    out[i] = Motion(recipe.strokes, position) * (recipe.bandGain * band[i] + recipe.bodyGain * body[i]) +
             recipe.grainGain * clicks[i];
  }
  Biquad soften = Biquad::LowPass(recipe.lowPassHz, 0.7f, kRate);
  ProcessLooped(out, soften);
  MasterLoop(out, kRate, kTextureLoudnessDb);
  return out;
}

}  // namespace

Signal PencilLoop() {
  return RenderTexture({.seed = 0x9E7C11,
                        .bandHz = 2600,
                        .bandQ = 0.9f,
                        .bandGain = 1.0f,
                        .bodyHz = 900,
                        .bodyQ = 1.2f,
                        .bodyGain = 0.45f,
                        // Eight short strokes in two seconds, a little uneven like a hand.
                        .strokes = {{8, 0.35f, 0.0f}, {3, 0.12f, 0.3f}, {13, 0.08f, 0.6f}},
                        .grainsPerSecond = 90,
                        .grainHz = 3400,
                        .grainQ = 4.0f,
                        .grainGain = 1.6f,
                        .lowPassHz = 6500});
}

Signal CrayonLoop() {
  return RenderTexture({.seed = 0xC4A7014,
                        .bandHz = 700,
                        .bandQ = 0.7f,
                        .bandGain = 1.0f,
                        .bodyHz = 1500,
                        .bodyQ = 0.8f,
                        .bodyGain = 0.35f,
                        // Three long back-and-forth strokes.
                        .strokes = {{3, 0.3f, 0.0f}, {5, 0.08f, 0.25f}},
                        .grainsPerSecond = 20,
                        .grainHz = 1200,
                        .grainQ = 2.0f,
                        .grainGain = 0.5f,
                        .lowPassHz = 2500});
}

}  // namespace pb::sound
