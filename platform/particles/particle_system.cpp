/*
 * Turns elapsed time into moving particles and one mesh that draws them all. Simulate ages, moves
 * and removes particles, emits new ones for the time passed, then rebuilds the mesh, so bounds and
 * MakeDrawRequest can read it as it stands. Colour stays out of the mesh: each vertex carries its
 * particle's age as a fraction of its lifetime, and a ramp texture baked on demand turns that into
 * colour. _emitting controls new particles, while _playing can outlast it until the last particle
 * dies.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/particles/particle_material.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/transform.h"

namespace pb {

namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180;
// The shortest cycle: a zero duration would never end a frame's emission.
constexpr float kMinDuration = 1e-3f;

float Draw(Random& random, FloatRange range) { return random.Range(range.min, range.max); }

}  // namespace

void ParticleSystem::SetColorOverLifetime(ColorGradient gradient) {
  if (gradient == _colorOverLifetime) return;
  _colorOverLifetime = std::move(gradient);
  // Baking needs a graphics context, so it waits for the next MakeDrawRequest.
  _colorRampDirty = true;
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime); }

void ParticleSystem::Play() {
  _playing = true;
  // A stopped system with particles still alive is not emitting, so it passes this check and
  // starts a fresh cycle beside them.
  if (_emitting) return;
  _emitting = true;
  _cycleTime = 0;
  _emissionDebt = 0;
}

void ParticleSystem::Stop() {
  _emitting = false;
  // With particles left, Simulate clears _playing once the last one has died.
  _playing = !_particles.empty();
}

void ParticleSystem::Clear() {
  _particles.clear();
  _playing = _emitting;
  RebuildMesh();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) _particles.push_back(NewParticle());
  if (count > 0) RebuildMesh();
}

// The order of the draws decides what a given seed produces, so moving one changes replayed runs.
// A range with equal ends takes no number from the generator.
Particle ParticleSystem::NewParticle() {
  Random& draw = random();
  Particle particle;
  // The floor keeps age / lifetime from dividing by zero.
  particle.lifetime = std::max(Draw(draw, startLifetime), 1e-4f);
  particle.startSize = Draw(draw, startSize);
  Vec3 offset{};
  if (shapeRadius > 0) {
    // Uniform over the disc: the square root keeps the centre from crowding.
    const float angle = draw.Range(0.0f, 2 * 3.14159265f);
    const float radius = shapeRadius * std::sqrt(draw.Range(0.0f, 1.0f));
    offset = {radius * std::cos(angle), radius * std::sin(angle), 0};
  }
  // Only the angle of direction counts, not its length: (0, 1) is 90 degrees, and a spread of 30
  // gives headings from 60 to 120.
  const float heading =
      std::atan2(direction.y, direction.x) + draw.Range(-spreadDegrees, spreadDegrees) * kDegreesToRadians;
  const float speed = Draw(draw, startSpeed);
  Vec3 velocity{std::cos(heading) * speed, std::sin(heading) * speed, 0};
  // World-space particles take the object's placement once, at birth, and MeshMatrix then leaves
  // them alone, so moving the object later does not drag them along.
  if (simulationSpace == SimulationSpace::world) {
    const Transform& transform = gameObject().transform();
    const float scale = std::abs(transform.LossyScale().x);
    offset = transform.TransformPoint(offset);
    velocity = Rotate(transform.Rotation(), velocity) * scale;
    particle.startSize *= scale;
  }
  particle.position = offset;
  particle.velocity = velocity;
  return particle;
}

// The span includes its start but not its end, so a burst on the border between two frames fires
// once.
void ParticleSystem::EmitDuring(float from, float to) {
  int count = 0;
  for (const ParticleBurst& burst : bursts)
    if (burst.time >= from && burst.time < to) count += burst.count;
  // At 10 per second and 0.016 s a frame, 0.16 is owed each time; the seventh frame reaches 1.12,
  // emits one and keeps 0.12.
  _emissionDebt += std::max(emissionRate, 0.0f) * (to - from);
  // Frame times do not add up exactly: a particle owed all but a rounding error is due now.
  const float whole = std::floor(_emissionDebt + 1e-4f);
  // The whole part is paid off even when maxParticles turns particles away, so they do not pile up
  // for later.
  _emissionDebt -= whole;
  count += static_cast<int>(whole);
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) _particles.push_back(NewParticle());
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime < 0) deltaTime = 0;
  const bool hadParticles = !_particles.empty();
  for (Particle& particle : _particles) {
    particle.age += deltaTime;
    particle.velocity = particle.velocity + gravity * deltaTime;
    particle.position = particle.position + particle.velocity * deltaTime;
  }
  // Removal comes before emission, so the dead make room under maxParticles and new particles are
  // first drawn at age 0.
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  const float cycle = std::max(duration, kMinDuration);
  float remaining = deltaTime;
  // A long step is cut at cycle ends: with a cycle of 1, _cycleTime 0.75 and a step of 0.5, it
  // emits for 0.75 to 1 and then 0 to 0.25. Without looping, the time left after the first end is
  // dropped.
  while (_emitting && remaining > 0) {
    const float span = std::min(remaining, cycle - _cycleTime);
    EmitDuring(_cycleTime, _cycleTime + span);
    _cycleTime += span;
    remaining -= span;
    if (_cycleTime < cycle) continue;
    _cycleTime = 0;
    if (!looping) _emitting = false;
  }
  if (!_emitting && _particles.empty()) _playing = false;
  // The mesh follows every change of the particles: with none before and none now it is empty already.
  if (hadParticles || !_particles.empty()) RebuildMesh();
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
  return particle.startSize * sizeMultiplier * sizeOverLifetime.Evaluate(particle.age / particle.lifetime);
}

void ParticleSystem::RebuildMesh() {
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<float> ages;
  std::vector<std::uint32_t> indices;
  positions.reserve(_particles.size() * 4);
  uvs.reserve(_particles.size() * 4);
  ages.reserve(_particles.size() * 4);
  indices.reserve(_particles.size() * 6);
  for (const Particle& particle : _particles) {
    const float half = CurrentSize(particle) / 2;
    const Vec3 p = particle.position;
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), {{p.x - half, p.y - half, p.z},
                                       {p.x + half, p.y - half, p.z},
                                       {p.x + half, p.y + half, p.z},
                                       {p.x - half, p.y + half, p.z}});
    uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const float age = particle.age / particle.lifetime;
    // All four corners share one age, so interpolation keeps it constant across the quad.
    ages.insert(ages.end(), {age, age, age, age});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  _mesh.SetPositions(std::move(positions));
  _mesh.SetUvs(std::move(uvs));
  _mesh.SetFractions(std::move(ages));
  _mesh.SetIndices(std::move(indices));
}

Mat4 ParticleSystem::MeshMatrix() const {
  return simulationSpace == SimulationSpace::world ? Mat4::Identity() : WorldMatrix(gameObject());
}

BoundingBox ParticleSystem::bounds() const { return TransformBounds(MeshMatrix(), _mesh.LocalBounds()); }

std::optional<DrawRequest> ParticleSystem::MakeDrawRequest() {
  if (_particles.empty() || !graphics::HasContext()) return std::nullopt;
  if (!sharedMaterial()) {
    std::shared_ptr<Material> standard = CreateParticleMaterial();
    if (!standard) return std::nullopt;
    SetSharedMaterial(std::move(standard));
  }
  if (_colorRampDirty || !_colorRamp) {
    _colorRamp = BakeColorRamp(_colorOverLifetime);
    _colorRampDirty = false;
  }
  // The ramp is this system's own: it goes on its instance (made again after a new shared material), and
  // the shared material stays as it is.
  if (!hasMaterialInstance() || material().GetTexture("_ColorRamp") != _colorRamp)
    material().SetTexture("_ColorRamp", _colorRamp);
  DrawRequest request;
  request.mesh = &_mesh;
  request.model = MeshMatrix();
  request.material = drawingMaterial();
  request.mainTexture = texture.get();
  request.tint = startColor;
  return request;
}

}  // namespace pb
