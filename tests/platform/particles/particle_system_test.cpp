/*
 * Steps a real Engine frame by frame and checks how ParticleSystem emits, ages, moves and draws
 * its particles, then checks ColorGradient on its own. Tests take a system from AddSystem, set its
 * public fields, start it with Play or add particles directly with Emit, and let StepFrames
 * advance time. The expected counts rest on 60 frames making one second. Where a time limit falls
 * exactly on a frame, the tests look a frame before and a frame after it, so that rounding in the
 * summed time cannot decide the result.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/frame_time.h"
#include "platform/game_object.h"
#include "platform/particles/color_gradient.h"

namespace pb {
namespace {

constexpr float kFrame = FrameTime::kFrameStep;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Rate 0 and a lifetime of 100 seconds keep the count still unless a test changes them: nothing
  // is emitted by itself and nothing dies during the few seconds stepped here. The reference must
  // stay valid when further objects are added, since some tests hold two systems at once.
  ParticleSystem& AddSystem() {
    GameObject& object = engine.activeScene().CreateObject("particles");
    auto& system = object.AddComponent<ParticleSystem>();
    system.emissionRate = 0;
    system.startLifetime = {100, 100};
    return system;
  }

  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }

  Engine engine;
};

struct EmissionCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the list.
  std::string name;
  float rate;
  std::vector<ParticleBurst> bursts;
  float duration;
  bool looping;
  int frames;
  int expected;
};

// Takes the engine and helpers from the fixture and adds only the parameter, because the fixture
// already derives from ::testing::Test.
class ParticleEmissionTest : public ParticleSystemTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmissionTest, EmitsTheRateAndTheBurstsOfEachCycle) {
  const EmissionCase& emission = GetParam();
  ParticleSystem& system = AddSystem();
  system.emissionRate = emission.rate;
  system.bursts = emission.bursts;
  system.duration = emission.duration;
  system.looping = emission.looping;
  system.Play();
  StepFrames(emission.frames);
  EXPECT_EQ(system.particleCount(), emission.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmissionTest,
    ::testing::Values(
        // 30 a second for one second, no fraction lost between frames.
        EmissionCase{"RateOverOneSecond", 30, {}, 5, true, 60, 30},
        EmissionCase{"RateOverHalfASecond", 30, {}, 5, true, 30, 15},
        EmissionCase{"SlowRateCarriesFractions", 1.5f, {}, 5, true, 120, 3},
        // A burst at 0 fires on the first frame; one at 0.5 only once that time is reached.
        EmissionCase{"BurstAtStart", 0, {{0, 12}}, 1, true, 1, 12},
        EmissionCase{"LaterBurstNotYet", 0, {{0, 12}, {0.5f, 5}}, 1, true, 29, 12},
        EmissionCase{"LaterBurstReached", 0, {{0, 12}, {0.5f, 5}}, 1, true, 31, 17},
        // Looping repeats the bursts every cycle; a single cycle stops after its duration.
        EmissionCase{"LoopingRepeatsBursts", 0, {{0, 4}}, 0.5f, true, 61, 12},
        EmissionCase{"OneCycleOnly", 0, {{0, 4}}, 0.5f, false, 61, 4},
        EmissionCase{"OneCycleOfRate", 60, {}, 0.5f, false, 120, 30}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(ParticleSystemTest, NothingIsEmittedBeforePlayOrBeyondTheCap) {
  ParticleSystem& system = AddSystem();
  system.emissionRate = 600;
  StepFrames(10);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
  system.maxParticles = 25;
  system.Play();
  // Ten frames at 600 a second would make 100 particles, so the cap of 25 is what ends the growth.
  // The Emit below shows that direct emission obeys the same cap.
  StepFrames(10);
  EXPECT_EQ(system.particleCount(), 25);
  system.Emit(5);
  EXPECT_EQ(system.particleCount(), 25);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheSceneStarts) {
  GameObject& object = engine.activeScene().CreateObject("awake");
  auto& system = object.AddComponent<ParticleSystem>();
  // Set after the component is added but before the first Step, so the flag has to be read when
  // the scene starts and not on creation.
  system.playOnAwake = true;
  system.emissionRate = 60;
  StepFrames(10);
  EXPECT_TRUE(system.isPlaying());
  EXPECT_GT(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesEndWhenTheirLifetimeIsOver) {
  ParticleSystem& system = AddSystem();
  system.startLifetime = {0.5f, 0.5f};
  system.Emit(10);
  // Half a second is 30 frames: at 29 all ten are alive, at 31 all are gone. Emit needs no Play,
  // so with nothing left the system is no longer alive.
  StepFrames(29);
  EXPECT_EQ(system.particleCount(), 10);
  StepFrames(2);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, LifetimesAreDrawnFromTheirRange) {
  ParticleSystem& system = AddSystem();
  system.startLifetime = {0.2f, 0.8f};
  system.Emit(200);
  // Both start outside the drawn range on the wrong side, so the first particle replaces them.
  float shortest = 10, longest = 0;
  for (const Particle& particle : system.particles()) {
    shortest = std::min(shortest, particle.lifetime);
    longest = std::max(longest, particle.lifetime);
  }
  EXPECT_GE(shortest, 0.2f);
  EXPECT_LE(longest, 0.8f);
  // The lowest and highest 0.1 are each a sixth of the range, so 200 even draws all but surely
  // reach both.
  EXPECT_LT(shortest, 0.3f);
  EXPECT_GT(longest, 0.7f);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesDieWhileClearRemovesThemAtOnce) {
  ParticleSystem& stopped = AddSystem();
  ParticleSystem& cleared = AddSystem();
  for (ParticleSystem* system : {&stopped, &cleared}) {
    system->startLifetime = {1, 1};
    system->emissionRate = 60;
    system->Play();
  }
  StepFrames(30);
  ASSERT_EQ(stopped.particleCount(), 30);

  stopped.Stop();
  cleared.Clear();
  EXPECT_EQ(stopped.particleCount(), 30);
  EXPECT_FALSE(stopped.isEmitting());
  EXPECT_TRUE(stopped.isPlaying());
  EXPECT_EQ(cleared.particleCount(), 0);
  EXPECT_TRUE(cleared.isEmitting());  // clearing does not stop emission

  // The oldest particles are now 40 frames old, short of their 60, so the stopped system still
  // holds all 30. After the next 60 frames even the newest has outlived its second, and only then
  // does isPlaying turn false.
  StepFrames(10);
  EXPECT_EQ(stopped.particleCount(), 30);
  EXPECT_EQ(cleared.particleCount(), 10);
  StepFrames(60);
  EXPECT_EQ(stopped.particleCount(), 0);
  EXPECT_FALSE(stopped.isPlaying());

  // Stopped and cleared, then played again: a fresh start (what a new stroke of spreading does).
  stopped.Clear();
  stopped.Play();
  StepFrames(6);
  EXPECT_EQ(stopped.particleCount(), 6);
}

TEST_F(ParticleSystemTest, ParticlesMoveWithTheirSpeedAndGravity) {
  ParticleSystem& system = AddSystem();
  system.startSpeed = {2, 2};
  system.direction = {1, 0, 0};
  system.gravity = {0, -6, 0};
  system.Emit(1);
  StepFrames(60);
  const Particle& particle = system.particles().front();
  // Explicit Euler over 60 frames: x = 2 t; y = -6 t² (n + 1) / (2n) with n = 60.
  EXPECT_NEAR(particle.position.x, 2, 1e-3f);
  // Gravity is added to the velocity before the velocity moves the particle, so the fall is 3.05
  // and not the 3 of the exact formula. Swapping the two steps would give 2.95 and fail.
  EXPECT_NEAR(particle.position.y, -6.0f * 61 / 120, 1e-3f);
  EXPECT_NEAR(particle.velocity.y, -6, 1e-3f);
}

TEST_F(ParticleSystemTest, DirectionsStayWithinTheSpread) {
  ParticleSystem& system = AddSystem();
  system.direction = {0, 1, 0};
  system.spreadDegrees = 30;
  system.Emit(300);
  float widest = 0;
  for (const Particle& particle : system.particles()) {
    // x comes first in atan2 so that the angle is measured from the +Y direction set above. The
    // spread reaches 30 degrees to either side, hence the absolute value below.
    const float degrees = std::atan2(particle.velocity.x, particle.velocity.y) * 180 / 3.14159265f;
    widest = std::max(widest, std::abs(degrees));
    EXPECT_NEAR(std::hypot(particle.velocity.x, particle.velocity.y), 1, 1e-4f);
  }
  EXPECT_LE(widest, 30.001f);
  EXPECT_GT(widest, 25);
}

TEST_F(ParticleSystemTest, TheSameSeedPlaysTheSameWayAndAnotherSeedDoesNot) {
  // Each run adds a new system to the same scene, so equal results also show that earlier systems
  // do not disturb the draws. The sum of position and velocity lets both the place in the shape
  // and the launch show up in one number.
  auto run = [this](std::uint64_t seed) {
    ParticleSystem& system = AddSystem();
    system.SetRandomSeed(seed);
    system.spreadDegrees = 180;
    system.startSpeed = {0.5f, 3};
    system.shapeRadius = 1;
    system.Emit(20);
    std::vector<float> xs;
    for (const Particle& particle : system.particles())
      xs.push_back(particle.position.x + particle.velocity.x);
    return xs;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
  // The game's generator, when given, is the one drawn from.
  Random shared(7);
  ParticleSystem& system = AddSystem();
  system.UseRandom(shared);
  system.spreadDegrees = 10;
  system.Emit(1);
  // Had the system not drawn from shared, both generators would stand at the same point of the
  // same sequence and give equal numbers.
  Random fresh(7);
  EXPECT_NE(shared.Range(0.0f, 1.0f), fresh.Range(0.0f, 1.0f));
}

TEST_F(ParticleSystemTest, EmissionWithinTheShapeRadiusFollowsTheSimulationSpace) {
  GameObject& object = engine.activeScene().CreateObject("moving");
  object.transform().localPosition = {10, 0, 0};
  auto& local = object.AddComponent<ParticleSystem>();
  auto& world = object.AddComponent<ParticleSystem>();
  world.simulationSpace = SimulationSpace::world;
  for (ParticleSystem* system : {&local, &world}) {
    system->startLifetime = {100, 100};
    system->startSpeed = {0, 0};
    system->shapeRadius = 0.5f;
    system->Emit(50);
  }
  // Local particles are stored relative to the object, so they lie around 0, while world particles
  // already include its x of 10.
  for (const Particle& particle : local.particles())
    EXPECT_LE(std::hypot(particle.position.x, particle.position.y), 0.5f);
  for (const Particle& particle : world.particles())
    EXPECT_LE(std::hypot(particle.position.x - 10, particle.position.y), 0.5f);
  // Moving the object carries local particles along and leaves world ones where they were.
  object.transform().localPosition = {-10, 0, 0};
  // The bounds of both are in world space and follow the new transform without a Step in between.
  EXPECT_LT(local.bounds().max.x, -9);
  EXPECT_GT(world.bounds().min.x, 9);
}

TEST_F(ParticleSystemTest, EachParticleIsOneQuadSizedOverItsLifetime) {
  ParticleSystem& system = AddSystem();
  system.startLifetime = {1, 1};
  system.startSize = {0.5f, 0.5f};
  system.startSpeed = {0, 0};
  system.sizeMultiplier = 2;
  system.sizeOverLifetime = AnimationCurve::Linear({{0, 1}, {1, 0}});
  system.Emit(3);
  // Four corners and two triangles per particle: 3 × 4 = 12 positions and 3 × 6 = 18 indices,
  // ready right after Emit.
  EXPECT_EQ(system.mesh().positions().size(), 12u);
  EXPECT_EQ(system.mesh().indices().size(), 18u);
  EXPECT_TRUE(system.mesh().IsValid());
  StepFrames(15);  // a quarter of the way: 0.5 × 2 × 0.75
  const Mesh& mesh = system.mesh();
  EXPECT_NEAR(mesh.positions()[1].x - mesh.positions()[0].x, 0.75f, 1e-4f);
  EXPECT_NEAR(mesh.positions()[2].y - mesh.positions()[1].y, 0.75f, 1e-4f);
  for (float age : mesh.fractions()) EXPECT_NEAR(age, 0.25f, 1e-4f);
}

TEST(ColorGradientTest, BlendsBetweenKeysAndHoldsBeyondThem) {
  // The keys are given out of time order on purpose of the check: the gradient must still run from
  // red at 0 to transparent blue at 1. At 0.25 that leaves red and alpha at 0.75 and blue at 0.25.
  const ColorGradient gradient({{1, {0, 0, 1, 0}}, {0, {1, 0, 0, 1}}});
  struct Sample {
    float time;
    Color expected;
  };
  for (const Sample& sample :
       {Sample{-1, {1, 0, 0, 1}}, Sample{0, {1, 0, 0, 1}}, Sample{0.25f, {0.75f, 0, 0.25f, 0.75f}},
        Sample{1, {0, 0, 1, 0}}, Sample{2, {0, 0, 1, 0}}}) {
    const Color actual = gradient.Evaluate(sample.time);
    EXPECT_NEAR(actual.r, sample.expected.r, 1e-6f) << sample.time;
    EXPECT_NEAR(actual.b, sample.expected.b, 1e-6f) << sample.time;
    EXPECT_NEAR(actual.a, sample.expected.a, 1e-6f) << sample.time;
  }
  EXPECT_EQ(ColorGradient().Evaluate(0.5f), Color::White());
}

}  // namespace
}  // namespace pb
