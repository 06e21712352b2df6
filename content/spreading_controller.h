#pragma once
// Colour spreading under the pencil tip: a particle effect started when an area's drawing begins,
// moved with the pencil every frame and stopped when the path ends.
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class ColoringService;
class ParticleSystem;

class SpreadingController : public Component {
 public:
  // The particles take the drawing colour (kept as built without a colouring service).
  SpreadingController(ParticleSystem& particleSystem, float baseSizeMultiplier,
                      ColoringService* coloringService);

  void OnCreate() override;

  // Scale 3 x the line width; particle size multiplier base x (1 + additional power); restarts.
  void StartNewSpreading(float lineWidth, float additionalSpreadingPower);
  void StopSpreading();
  void SetTransform(Vec3 pos, Quaternion rotation);

  const float baseSizeMultiplier;

 private:
  ParticleSystem& _particleSystem;
  ColoringService* _coloringService;
  Subscription _colorChosen;
};

}  // namespace pb
