#pragma once
// Draws a particle system among the interface's elements, in this element's own units. Cameras never
// reach a canvas, so the system on the same object is switched off as a renderer (no camera draws it) and
// is advanced here, once per frame, while this element is active.
#include <vector>

#include "platform/ui/ui_graphic.h"

namespace pb {

class ParticleSystem;

class CanvasParticles final : public UIGraphic {
 public:
  // Switches `system` off as a renderer.
  explicit CanvasParticles(ParticleSystem& system);

  void Update() override;
  void CollectDraws(std::vector<UIDraw>& draws) override;

 private:
  ParticleSystem& _system;
};

}  // namespace pb
