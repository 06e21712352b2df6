/*
 * Feeds a particle system into a canvas: Update advances it by the frame's time, and CollectDraws
 * turns its draw request, if there is one, into a single UIDraw.
 */
#include "platform/ui/canvas_particles.h"

#include <optional>

#include "platform/engine.h"
#include "platform/particles/particle_system.h"

namespace pb {

CanvasParticles::CanvasParticles(ParticleSystem& system) : _system(system) {
  raycastTarget = false;
  _system.SetEnabled(false);
}

void CanvasParticles::Update() { _system.Simulate(engine().time().deltaTime); }

void CanvasParticles::CollectDraws(std::vector<UIDraw>& draws) {
  const std::optional<DrawRequest> request = _system.MakeDrawRequest();
  if (!request) return;
  // The model matrix is not passed on; Canvas::Render takes it from this element's rectangle.
  draws.push_back(UIDraw{.mesh = request->mesh,
                         .material = request->material,
                         .texture = request->mainTexture,
                         .color = request->tint});
}

}  // namespace pb
