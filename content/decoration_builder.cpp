/*
 * Assembles the object trees of the line decorations: child objects with their sprites, particles
 * or clips, and a controller that holds references to them. Each public builder works under the
 * object it is given and returns the controller it added. Caps, markers and hide animations start
 * inactive and wait to be switched on. The art may hold null textures; the same trees are then
 * built, with sprite renderers that have no sprite.
 */
#include "content/decoration_builder.h"

#include <memory>
#include <string>

#include "content/border_ends_controller.h"
#include "content/line_ends_controller.h"
#include "content/play_clip_on_enable.h"
#include "content/spreading_controller.h"
#include "content/wrong_line_controller.h"
#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/particles/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace pb {

namespace {

// World sizes at scale 1. A cap is scaled by 3 x the line width, so its dot is as wide as the line.
constexpr float kDotSize = 1.0f / 3;
constexpr float kChildDotScale = 0.5f;
constexpr float kRingSize = 0.6f;
constexpr float kFlagSize = 0.8f;
constexpr Vec2 kFlagFoot{0.19f, 0.04f};  // the pole's foot stands on the end point
constexpr Color kStartRing{0.3f, 0.78f, 0.46f, 1};
// Long enough to run off the screen from anywhere on the picture.
constexpr float kWrongPathLength = 20;
// The clip and the component that plays it must agree on the name, so both take it from here.
constexpr const char* kHideClip = "Hide";
constexpr float kHideSeconds = 0.3f;

SpriteRenderer& AddSprite(GameObject& object, const std::shared_ptr<Texture>& texture, float worldSize,
                          int sortingOrder, Vec2 pivot = {0.5f, 0.5f}) {
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sortingOrder = sortingOrder;
  // The scale is derived from the texture's width, so the sprite is worldSize units wide at any
  // resolution: 96 pixels over 0.6 units gives 160 pixels per unit.
  if (texture)
    renderer.SetSprite(Sprite{.texture = texture,
                              .pivot = pivot,
                              .pixelsPerUnit = static_cast<float>(texture->width()) / worldSize});
  return renderer;
}

GameObject& HiddenChild(GameObject& parent, std::string name) {
  GameObject& child = parent.CreateChild(std::move(name));
  child.SetActive(false);
  return child;
}

// A copy of a marker's look that shrinks and fades each time its object is activated.
Transform& HideAnimation(GameObject& parent, std::string name, const std::shared_ptr<Texture>& texture,
                         float size, Color color, Vec2 pivot) {
  // Made inactive, so that the clip waits for the object's first activation.
  GameObject& object = HiddenChild(parent, std::move(name));
  SpriteRenderer& sprite = AddSprite(object, texture, size, decoration_order::kMarkers, pivot);
  sprite.color = color;
  auto& animation = object.AddComponent<Animation>();
  BindTransform(animation.bindings(), object.transform());
  // The clip drives values by name, so this name must match the "alpha" curve below. Only alpha is
  // written; the tint set above stays.
  animation.bindings().Bind("alpha", [&sprite](float a) { sprite.color = sprite.color.WithAlpha(a); });
  AnimationClip clip(kHideClip);
  // Over 0.3 seconds the copy shrinks to a quarter of its size while its alpha falls evenly to 0,
  // passing 0.5 at 0.15 seconds.
  const auto shrink = AnimationCurve::EaseInOut({{0, 1}, {kHideSeconds, 0.25f}});
  clip.SetCurve("localScale.x", shrink);
  clip.SetCurve("localScale.y", shrink);
  clip.SetCurve("alpha", AnimationCurve::Linear({{0, 1}, {kHideSeconds, 0}}));
  animation.AddClip(std::move(clip));
  object.AddComponent<PlayClipOnEnable>(animation, kHideClip);
  return object.transform();
}

}  // namespace

LineEndsController& BuildLineEnds(GameObject& object, const DecorationArt& art, ColoringService* coloring) {
  auto cap = [&](const char* name) -> GameObject& {
    GameObject& end = HiddenChild(object, name);
    AddSprite(end, art.dot, kDotSize, decoration_order::kCaps);
    return end;
  };
  auto child = [&](GameObject& end) -> Transform& {
    GameObject& dot = end.CreateChild(end.name() + "Child");
    // At line width 0.1 the cap is scaled to 0.3 and its dot is 0.1 wide; the inner dot inherits
    // that scale and comes out 0.05 wide, one sorting step above the cap so that it shows on top.
    dot.transform().localScale = {kChildDotScale, kChildDotScale, 1};
    AddSprite(dot, art.dot, kDotSize, decoration_order::kCaps + 1);
    return dot.transform();
  };
  GameObject& start = cap("StartEnd");
  GameObject& moving = cap("MovingEnd");
  return object.AddComponent<LineEndsController>(start.transform(), child(start), moving.transform(),
                                                 child(moving), coloring);
}

BorderEndsController& BuildBorderEnds(GameObject& object, const DecorationArt& art) {
  GameObject& start = HiddenChild(object, "StartPoint");
  AddSprite(start, art.ring, kRingSize, decoration_order::kMarkers).color = kStartRing;
  GameObject& fin = HiddenChild(object, "FinPoint");
  AddSprite(fin, art.flag, kFlagSize, decoration_order::kMarkers, kFlagFoot);
  // Both copies take the texture, size and pivot of their markers, so the change from marker to
  // animation starts without a jump.
  Transform& startHide =
      HideAnimation(object, "StartPointHide", art.ring, kRingSize, kStartRing, {0.5f, 0.5f});
  Transform& finHide = HideAnimation(object, "FinPointHide", art.flag, kFlagSize, Color::White(), kFlagFoot);
  return object.AddComponent<BorderEndsController>(start.transform(), fin.transform(), startHide, finHide);
}

SpreadingController& BuildSpreading(GameObject& object, const DecorationArt& art, const SpreadingLook& look,
                                    ColoringService* coloring) {
  auto& particles = object.AddComponent<ParticleSystem>();
  particles.sortingOrder = decoration_order::kSpreading;
  particles.texture = art.puff;
  particles.emissionRate = look.emissionRate;
  particles.maxParticles = 200;
  // In units of the object's scale, 3 x the line width: puffs about as wide as the line, drifting a
  // little past its edges.
  particles.startLifetime = {0.5f, 0.9f};
  particles.startSpeed = {0.1f, 0.25f};
  particles.startSize = {0.3f, 0.45f};
  particles.spreadDegrees = 180;
  particles.shapeRadius = 0.1f;
  // Left behind where the tip passed, so the colour seems to soak into the paper.
  particles.simulationSpace = SimulationSpace::world;
  // Each puff grows from 0.6 to 1.2 times its start size. At line width 0.1 the object's scale is
  // 0.3, so a start size of 0.4 is 0.12 units and runs from 0.072 to 0.144.
  particles.sizeOverLifetime = AnimationCurve::Linear({{0, 0.6f}, {1, 1.2f}});
  particles.startColor = Color::White().WithAlpha(look.opacity);
  particles.SetColorOverLifetime(ColorGradient({{0, Color::White()}, {1, Color::White().WithAlpha(0)}}));
  auto& spreading = object.AddComponent<SpreadingController>(particles, look.baseSizeMultiplier, coloring);
  if (look.brushWorldSize > 0) {
    GameObject& brush = object.CreateChild("Brush");
    // Made one unit wide, so a scale of N gives a brush N units wide in its parent's space.
    AddSprite(brush, art.dot, 1, 0);
    // The drawing is rendered from this layer, so the brush has to be on it to show up in the
    // drawing.
    brush.SetLayer(layers::Coloring);
    spreading.SetBrush(brush, look.brushWorldSize);
  }
  return spreading;
}

WrongLineController& BuildWrongLine(GameObject& parent, const DecorationArt& art) {
  GameObject& line = parent.CreateChild("WrongLine");
  GameObject& picture = line.CreateChild("WrongLineSprite");
  auto& stroke = picture.AddComponent<MeshRenderer>();
  stroke.sortingOrder = decoration_order::kWrongLine;
  // Wrong lines built from the same art share this one material, so a change made to it directly
  // shows on them all.
  if (art.stroke) stroke.SetSharedMaterial(art.stroke);
  GameObject& path = line.CreateChild("WrongPath");
  GameObject& maskHolder = path.CreateChild("MaskHolder");
  constexpr float third = kWrongPathLength / 3;
  // Evenly spaced control points on a straight line make the cubic curve run at constant speed:
  // halfway through its parameter it is at x = 10 of 20.
  BezierPath straight({{0, 0}, {third, 0}, {2 * third, 0}, {kWrongPathLength, 0}});
  return line.AddComponent<WrongLineController>(stroke, path.transform(), std::move(straight),
                                                maskHolder.transform());
}

}  // namespace pb
