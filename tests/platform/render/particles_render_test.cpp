// Particle systems drawn through a camera: quads where the particles are, in their colour over lifetime,
// ordered and culled like other renderers.
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/particles/color_gradient.h"
#include "platform/particles/particle_system.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// Inherits SceneTest's engine and camera, so each test sets up a system, steps the engine and
// reads pixels back.
class ParticlesRenderTest : public SceneTest {
 protected:
  // A still burst: every particle 1 × 1 world units (10 pixels) at the object, lifetime 1 s.
  ParticleSystem& AddBurst(Vec3 position, int count = 5) {
    GameObject& object = engine.activeScene().CreateObject("burst");
    object.transform().localPosition = position;
    auto& system = object.AddComponent<ParticleSystem>();
    // With no steady emission the burst at time 0 is the only source, so exactly `count` particles
    // exist.
    system.emissionRate = 0;
    system.bursts = {{.time = 0, .count = count}};
    // Zero speed keeps the quads centred on the object, which lets the tests check fixed pixels.
    system.startSpeed = {0, 0};
    system.startSize = {1, 1};
    system.looping = false;
    // Tests set startColor, texture and the gradient on the returned system after this call and
    // expect to see them, so they must be set before the first StepFrames.
    system.Play();
    return system;
  }

  void StepFrames(int frames) {
    // Sixty steps make one second, a particle's whole life.
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60);
  }
};

TEST_F(ParticlesRenderTest, ABurstDrawsItsColourWhereItIsAndNothingElsewhere) {
  ParticleSystem& system = AddBurst({2, -1, 0});
  system.startColor = {1, 0, 0, 1};
  StepFrames(1);
  const Image image = RenderAndRead();
  // World (2, -1) is pixel (70, 40); the quad spans 65..75 by 35..45.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 70, 40), kRed));
  // One pixel inside the corner at (65, 35); the black checks at x 63 and y 47 lie two pixels
  // outside the edges.
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 66, 36), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 63, 40), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 70, 47), kBlack));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 30, 60), kBlack));
}

TEST_F(ParticlesRenderTest, TheColourFollowsTheParticlesAge) {
  ParticleSystem& system = AddBurst({0, 0, 0}, 1);
  // Keys run from birth (0) to the end of life (1). One 1/60 s step can add at most about 255 / 60
  // = 4 of blue, which the tolerance of 6 covers.
  system.SetColorOverLifetime(ColorGradient({{0, {0, 1, 0, 1}}, {1, {0, 0, 1, 1}}}));
  StepFrames(1);
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kGreen, 6));
  StepFrames(30);  // half its life: half way from green to blue
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), {0, 128, 128, 255}, 8));
  // 71 steps in all, about 1.18 s, pass the 1 s lifetime, and without looping no new burst
  // replaces the particle.
  StepFrames(40);  // gone
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kBlack));
}

TEST_F(ParticlesRenderTest, TheTextureAndTheStartColourMultiply) {
  ParticleSystem& system = AddBurst({0, 0, 0}, 1);
  system.texture = SolidTexture({255, 255, 0, 255});
  // Channel by channel: 255 × 1, 255 × 0.5 = 127.5 and 0 × 1, so the texture alone removes the
  // blue.
  system.startColor = {1, 0.5f, 1, 1};
  StepFrames(1);
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), {255, 128, 0, 255}, 3));
}

TEST_F(ParticlesRenderTest, SortingOrderAndLayerPlaceItLikeAnyRenderer) {
  // Sprite and burst cover the same pixel at the same depth, so sortingOrder decides which one
  // shows.
  AddSprite(kBlue, {0, 0, 0});
  ParticleSystem& system = AddBurst({0, 0, 0}, 1);
  system.startColor = {1, 0, 0, 1};
  StepFrames(1);
  system.sortingOrder = 1;
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kRed));
  system.sortingOrder = -1;
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kBlue));
  // Order 1 would bring red back to the front, so blue here proves that the mask culled layer 3.
  system.sortingOrder = 1;
  system.gameObject().SetLayer(3);
  camera->cullingMask = ~(std::uint32_t{1} << 3);
  EXPECT_TRUE(NearColour(PixelFromBottom(RenderAndRead(), 50, 50), kBlue));
}

TEST_F(ParticlesRenderTest, ASharedMaterialOfItsOwnStaysUntouchedByTheRamp) {
  auto shared = graphics::CreateDefaultSpriteMaterial();
  ParticleSystem& first = AddBurst({-2, 0, 0}, 1);
  ParticleSystem& second = AddBurst({2, 0, 0}, 1);
  // Two systems with one material must still show their own colours, at pixels 50 - 20 = 30 and 50
  // + 20 = 70, without adding a ramp property to it.
  first.SetSharedMaterial(shared);
  second.SetSharedMaterial(shared);
  first.startColor = {1, 0, 0, 1};
  second.startColor = {0, 1, 0, 1};
  StepFrames(1);
  const Image image = RenderAndRead();
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 30, 50), kRed));
  EXPECT_TRUE(NearColour(PixelFromBottom(image, 70, 50), kGreen));
  EXPECT_FALSE(shared->HasProperty("_ColorRamp"));
}

}  // namespace
}  // namespace pb::testing
