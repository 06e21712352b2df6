// A particle system drawn among the interface's elements, read back from the canvas's target.
#include "platform/ui/canvas_particles.h"

#include <gtest/gtest.h>

#include "platform/particles/particle_system.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/render_test_support.h"

namespace pb {
namespace {

// Counts the pixels a one-shot particle burst leaves in a canvas's render texture, first while its
// particles live and again once they have died. The canvas root holds a child with a particle
// system, and a component built on that system draws it as part of the canvas. Engine steps
// advance the particles; the canvas is then rendered explicitly and its target read back.
int LitPixels(const Image& image) {
  int lit = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) lit += image.Pixel(x, y).r > 64 ? 1 : 0;
  return lit;
}

TEST(CanvasParticlesRender, ABurstIsDrawnInTheCanvasUntilItsParticlesDieAndNeverByACamera) {
  testing::TestContext();
  Engine engine;
  const auto target = RenderTexture::Create({.width = 160, .height = 160});
  GameObject& root = engine.activeScene().CreateObject("canvas");
  root.AddComponent<RectTransform>();
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {160, 160};
  canvas.targetTexture = target;
  GameObject& burst = root.CreateChild("burst");
  burst.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {0, 0});
  auto& system = burst.AddComponent<ParticleSystem>();
  system.looping = false;
  // With no looping and no steady emission, the 20 particles at time 0 are the only ones, so the
  // count can fall to zero and stay there.
  system.emissionRate = 0;
  system.bursts = {{.time = 0, .count = 20}};
  system.startLifetime = {0.5f, 0.5f};
  system.startSpeed = {40, 80};
  system.startSize = {12, 12};
  system.spreadDegrees = 180;
  burst.AddComponent<CanvasParticles>(system);
  EXPECT_FALSE(system.enabled()) << "no camera draws the system itself";

  auto render = [&] {
    // Painting the target black first keeps the pixels of an earlier render out of the count.
    graphics::Blit(*testing::SolidTexture(testing::kBlack), *target,
                   *graphics::CreateDefaultSpriteMaterial());
    canvas.Render();
    return graphics::ReadPixels(*target);
  };
  system.Play();
  for (int frame = 0; frame < 6; ++frame) engine.Step(FrameTime::kFrameStep);
  EXPECT_GT(LitPixels(render()), 100);
  for (int frame = 0; frame < 60; ++frame) engine.Step(FrameTime::kFrameStep);
  EXPECT_EQ(LitPixels(render()), 0) << "every particle has died";
}

}  // namespace
}  // namespace pb
