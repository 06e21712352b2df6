#pragma once
// Colour spreading under the pencil tip: a particle effect started when an area's drawing begins,
// moved with the pencil every frame and stopped when the path ends. The spreading of the dragged pencil
// also carries a brush: a round dab on the layer the drawing is rendered from, so the area takes the
// colour wherever the pencil passes.
#include "platform/component.h"
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class ColoringService;
class GameObject;
class ParticleSystem;

class SpreadingController : public Component {
 public:
  // The particles take the drawing colour (kept as built without a colouring service).
  SpreadingController(ParticleSystem& particleSystem, float baseSizeMultiplier,
                      ColoringService* coloringService);
  // `brush` (shown only while spreading) keeps `brushWorldSize` across whatever line width scales this.
  void SetBrush(GameObject& brush, float brushWorldSize);

  void OnCreate() override;

  // Scale 3 x the line width; particle size multiplier base x (1 + additional power); restarts.
  void StartNewSpreading(float lineWidth, float additionalSpreadingPower);
  void StopSpreading();
  void SetTransform(Vec3 pos, Quaternion rotation);

  const float baseSizeMultiplier;

 private:
  ParticleSystem& _particleSystem;
  ColoringService* _coloringService;
  GameObject* _brush = nullptr;
  float _brushWorldSize = 1;
  Subscription _colorChosen;
};

}  // namespace pb
