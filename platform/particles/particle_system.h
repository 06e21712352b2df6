#pragma once
// A small particle system: particles emitted at a rate and in bursts, moving with a start speed within a
// spread of directions and under gravity, sized and coloured over their lifetime, and drawn as textured
// quads in one mesh. It is a renderer, so the object's layer and `sortingOrder` place it like a sprite.
//
//   auto& sparks = object.AddComponent<ParticleSystem>();
//   sparks.emissionRate = 0;
//   sparks.bursts = {{.time = 0, .count = 40}};
//   sparks.sizeOverLifetime = AnimationCurve::Linear({{0, 1}, {1, 0}});
//   sparks.Play();
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/math.h"
#include "platform/particles/color_gradient.h"
#include "platform/random.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace pb {

class Texture;

// A value drawn uniformly from [min, max] for each new particle; min alone when max is not above it.
struct FloatRange {
  float min = 0;
  float max = 0;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

// Where live particles are kept: moving with the object, or left behind where they were emitted.
enum class SimulationSpace { local = 0, world = 1 };

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
};

class ParticleSystem final : public Renderer {
 public:
  // Emission: a cycle of `duration` seconds that repeats while `looping`.
  float duration = 1;
  bool looping = true;
  bool playOnAwake = false;
  float emissionRate = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float shapeRadius = 0;  // particles start anywhere within this disc around the object

  // Each particle, in the object's own space: lifetime, speed along `direction` turned by up to
  // `spreadDegrees` either way (in the x-y plane), size.
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{1, 1};
  FloatRange startSize{0.2f, 0.2f};
  Vec3 direction{0, 1, 0};
  float spreadDegrees = 0;
  Vec3 gravity{0, 0, 0};  // world units per second squared, in the simulation space
  SimulationSpace simulationSpace = SimulationSpace::local;

  // Over each particle's normalised age 0..1.
  AnimationCurve sizeOverLifetime = AnimationCurve::Constant(1);
  float sizeMultiplier = 1;
  // Multiplies the material's colour and the colour over lifetime.
  Color startColor = Color::White();
  void SetColorOverLifetime(ColorGradient gradient);
  const ColorGradient& colorOverLifetime() const { return _colorOverLifetime; }

  // The particles' picture; none: the material's own "_MainTex" (white when it has none).
  std::shared_ptr<Texture> texture;

  // Draws from its own generator, seeded here, unless given the game's.
  void SetRandomSeed(std::uint64_t seed) { _ownRandom = Random(seed); }
  void UseRandom(Random& random) { _random = &random; }

  // Starts emitting from the beginning of a cycle; does nothing while already playing.
  void Play();
  // Stops emitting; live particles go on until their lifetime ends.
  void Stop();
  // Removes every live particle; emission goes on if playing.
  void Clear();
  // Emits particles at once, playing or not.
  void Emit(int count);

  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  // Emitting, or some particle still alive.
  bool IsAlive() const { return _emitting || !_particles.empty(); }
  const std::vector<Particle>& particles() const { return _particles; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  // Advances by `deltaTime` seconds: ages, moves and ends particles, then emits. Update does this with
  // the frame's time.
  void Simulate(float deltaTime);
  // One quad per live particle, rebuilt after every change.
  const Mesh& mesh() const { return _mesh; }
  // The size a particle has now.
  float CurrentSize(const Particle& particle) const;

  void Start() override;
  void Update() override;
  BoundingBox bounds() const override;
  std::optional<DrawRequest> MakeDrawRequest() override;

 private:
  Random& random() { return _random ? *_random : _ownRandom; }
  void EmitDuring(float from, float to);
  Particle NewParticle();
  void RebuildMesh();
  Mat4 MeshMatrix() const;

  std::vector<Particle> _particles;
  ColorGradient _colorOverLifetime;
  Random _ownRandom{0};
  Random* _random = nullptr;
  bool _playing = false;
  bool _emitting = false;
  float _cycleTime = 0;
  float _emissionDebt = 0;  // fractional particles owed by the rate
  Mesh _mesh;
  std::shared_ptr<Texture> _colorRamp;
  bool _colorRampDirty = true;
};

}  // namespace pb
