/*
 * Assembles the win effects as object trees whose motion is held in animation clips and particle
 * settings. The banner has two branches, the ribbon and the content with its sparkles and words;
 * pointers to their parts are gathered in one struct and handed to the controller, which a binding
 * then connects to the level services. Clips reach the objects through named bindings, so each
 * curve's name must match a bound one. The confetti is a set of one-shot particle systems that
 * differ only in name, colour and seed.
 */
#include "content/win_effects_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/win_effect_controller.h"
#include "content/win_spreading_binding.h"
#include "content/win_spreading_controller.h"
#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace pb {

namespace {

// The ribbon is as wide as the screen once the banner stretches it: 10 units at scale 1.
constexpr float kRibbonWidth = 10;
// A word is fitted into a box of this height and the width below, in world units at scale 1.
constexpr float kWordHeight = 1.6f;
constexpr float kWordMaxWidth = 9;
constexpr Color kSparkle{1, 0.93f, 0.55f, 1};
// Where the sparkles fly to from the banner's middle: the short variant's few, the long one's more.
const std::vector<Vec2> kShortSparkles{{-3.2f, 1.1f}, {3.0f, 1.3f}, {-2.4f, -1.2f}, {2.6f, -1.0f}};
const std::vector<Vec2> kLongSparkles{{-4.0f, 1.4f},  {-1.6f, 1.9f},  {1.4f, 2.0f},  {3.9f, 1.2f},
                                      {-3.4f, -1.3f}, {-1.0f, -1.8f}, {1.2f, -1.7f}, {3.5f, -1.4f}};

// Without a texture the renderer is still added but gets no sprite, so the animations have
// something to bind to.
SpriteRenderer& AddSprite(GameObject& object, const std::shared_ptr<Texture>& texture, float pixelsPerUnit,
                          int sortingOrder) {
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sortingOrder = sortingOrder;
  if (texture) renderer.SetSprite(Sprite{.texture = texture, .pixelsPerUnit = pixelsPerUnit});
  return renderer;
}

// The scale that makes the texture span the given width: 1000 pixels over 10 units give 100. The
// fallback of 100 is just a valid number, as no sprite is set without a texture.
float PixelsPerUnit(const std::shared_ptr<Texture>& texture, float worldWidth) {
  return texture ? static_cast<float>(texture->width()) / worldWidth : 100;
}

// An animation on the object that moves, scales and fades it: "alpha" sets the sprite's alpha.
Animation& AnimateSprite(GameObject& object, SpriteRenderer& sprite) {
  auto& animation = object.AddComponent<Animation>();
  BindTransform(animation.bindings(), object.transform());
  // The binding keeps a reference to the sprite, so the renderer must live as long as the
  // animation; both sit on the same object.
  animation.bindings().Bind("alpha", [&sprite](float a) { sprite.color = sprite.color.WithAlpha(a); });
  return animation;
}

// One curve drives both axes, which keeps the sprite's proportions while it scales.
AnimationClip ScaleAndFade(std::string name, const AnimationCurve& scale, const AnimationCurve& alpha) {
  AnimationClip clip(std::move(name));
  clip.SetCurve("localScale.x", scale);
  clip.SetCurve("localScale.y", scale);
  clip.SetCurve("alpha", alpha);
  return clip;
}

Animation& BuildRibbon(GameObject& banner, GameObject& height, const DecorationArt& art) {
  GameObject& ribbon = height.CreateChild("Ribbon");
  SpriteRenderer& sprite =
      AddSprite(ribbon, art.ribbon, PixelsPerUnit(art.ribbon, kRibbonWidth), win_effects_order::kBanner);
  // The banner's own scale belongs to the screen's width, so its clips unfold the ribbon under it.
  auto& animation = banner.AddComponent<Animation>();
  // The clips write only the ribbon's own y scale. The scales of its two parents, the banner and
  // the height object, multiply with it and stay free for the controller to set.
  Transform* unfolded = &ribbon.transform();
  animation.bindings().Bind("ribbon.scaleY", [unfolded](float y) { unfolded->localScale.y = y; });
  animation.bindings().Bind("ribbon.alpha", [&sprite](float a) { sprite.color = sprite.color.WithAlpha(a); });
  AnimationClip show("Show");
  // Overshoots to 115% of the height at 0.2 s and settles at 0.3 s, while the ribbon is already
  // opaque at 0.12 s.
  show.SetCurve("ribbon.scaleY", AnimationCurve::EaseInOut({{0, 0}, {0.2f, 1.15f}, {0.3f, 1}}));
  show.SetCurve("ribbon.alpha", AnimationCurve::Linear({{0, 0}, {0.12f, 1}}));
  animation.AddClip(std::move(show));
  AnimationClip hide("Hide");
  // Starts from full height and full alpha, the values Show ends on, so hiding after a finished
  // show has no jump.
  hide.SetCurve("ribbon.scaleY", AnimationCurve::EaseInOut({{0, 1}, {0.25f, 0}}));
  hide.SetCurve("ribbon.alpha", AnimationCurve::Linear({{0, 1}, {0.25f, 0}}));
  animation.AddClip(std::move(hide));
  return animation;
}

// Each variant gets its own object, though both carry the same three clips. The draw order puts
// words above sparkles and sparkles above the ribbon.
Animation& BuildWord(GameObject& root, const char* name, const std::shared_ptr<Texture>& word) {
  GameObject& object = root.CreateChild(name);
  float pixelsPerUnit = 100;
  // The larger ratio wins, so the word fits both limits: 800 by 100 pixels give 62.5 for the
  // height and about 88.9 for the width, and at 88.9 the word is 9 units wide and 1.125 high.
  if (word)
    pixelsPerUnit = std::max(static_cast<float>(word->height()) / kWordHeight,
                             static_cast<float>(word->width()) / kWordMaxWidth);
  SpriteRenderer& sprite = AddSprite(object, word, pixelsPerUnit, win_effects_order::kBanner + 2);
  Animation& animation = AnimateSprite(object, sprite);
  // The word pops in once the ribbon has unfolded; the long variant bounces a little longer.
  const auto fadeIn = AnimationCurve::Linear({{0, 0}, {0.15f, 0}, {0.3f, 1}});
  // The first two keys hold the word at zero until 0.15 s. It then overshoots to 1.15 and rests at
  // 0.5 s, against 0.85 s in the long clip.
  animation.AddClip(ScaleAndFade(
      "ShowShort", AnimationCurve::EaseInOut({{0, 0}, {0.15f, 0}, {0.4f, 1.15f}, {0.5f, 1}}), fadeIn));
  animation.AddClip(
      ScaleAndFade("ShowLong",
                   AnimationCurve::EaseInOut(
                       {{0, 0}, {0.15f, 0}, {0.4f, 1.2f}, {0.55f, 0.95f}, {0.7f, 1.05f}, {0.85f, 1}}),
                   fadeIn));
  // Leaves the word small and transparent. Both show clips set scale and alpha at time 0, so the
  // next show does not depend on what is left here.
  animation.AddClip(ScaleAndFade("HideWord", AnimationCurve::EaseInOut({{0, 1}, {0.2f, 0.6f}}),
                                 AnimationCurve::Linear({{0, 1}, {0.2f, 0}})));
  return animation;
}

// Sparkles that fly out from the middle, one after another, and shrink away.
GameObject& BuildSparkles(GameObject& root, const char* name, const DecorationArt& art,
                          const std::vector<Vec2>& targets, std::vector<Animation*>& animations) {
  GameObject& group = root.CreateChild(name);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    GameObject& object = group.CreateChild("Sparkle " + std::to_string(i));
    SpriteRenderer& sprite =
        AddSprite(object, art.sparkle, PixelsPerUnit(art.sparkle, 0.8f), win_effects_order::kBanner + 1);
    // Spread has no alpha curve, so this colour stays opaque and a sparkle disappears by shrinking
    // to zero.
    sprite.color = kSparkle;
    Animation& animation = AnimateSprite(object, sprite);
    // Each sparkle starts 0.06 s after the one before and flies for 0.6 s: the first runs from 0.1
    // to 0.7 s, the eighth of the long variant from 0.52 to 1.12 s.
    const float delay = 0.1f + 0.06f * static_cast<float>(i);
    const float end = delay + 0.6f;
    AnimationClip spread("Spread");
    // The repeated zero key holds the sparkle in the middle until its delay is over; without it,
    // the sparkle would start drifting at once.
    spread.SetCurve("localPosition.x", AnimationCurve::EaseInOut({{0, 0}, {delay, 0}, {end, targets[i].x}}));
    spread.SetCurve("localPosition.y", AnimationCurve::EaseInOut({{0, 0}, {delay, 0}, {end, targets[i].y}}));
    // Full size comes 0.25 s after the start, and the size is back to zero just as the sparkle
    // reaches its target.
    const auto grow = AnimationCurve::EaseInOut({{0, 0}, {delay, 0}, {delay + 0.25f, 1}, {end, 0}});
    spread.SetCurve("localScale.x", grow);
    spread.SetCurve("localScale.y", grow);
    animation.AddClip(std::move(spread));
    animations.push_back(&animation);
  }
  return group;
}

// A step curve between full and thin: the pieces seem to tumble as they fall.
AnimationCurve Flutter() {
  std::vector<CurvePoint> points;
  // Seventeen points alternate between 1 and 0.35, joined by straight lines. The even count of
  // intervals makes a piece both start and end at full size.
  for (int i = 0; i <= 16; ++i) points.push_back({static_cast<float>(i) / 16, i % 2 == 0 ? 1.0f : 0.35f});
  return AnimationCurve::Linear(points);
}

}  // namespace

WinSpreadingController& BuildWinBanner(GameObject& object, const DecorationArt& art,
                                       const std::shared_ptr<Texture>& word,
                                       const RemoteConfigsService& remoteConfigsService,
                                       ILevelService& classicLevelService,
                                       ILevelService& largeLevelsService) {
  WinSpreadingParts parts;
  GameObject& ribbon = object.CreateChild("Banner");
  GameObject& height = ribbon.CreateChild("RibbonHeight");
  parts.mainAnim = &BuildRibbon(ribbon, height, art);
  parts.ribbonHeight = &height.transform();
  // The content is a sibling of the banner, not its child, so stretching the ribbon does not
  // distort the words and sparkles.
  GameObject& content = object.CreateChild("Content");
  parts.content = &content.transform();
  // Both variants append to the same list, first the 4 short sparkles and then the 8 long ones,
  // while the groups are kept apart by their own pointers.
  parts.shortSpreading = &BuildSparkles(content, "ShortSpreading", art, kShortSparkles, parts.localSpreading);
  parts.longSpreading = &BuildSparkles(content, "LongSpreading", art, kLongSparkles, parts.localSpreading);
  parts.ShortCompletedWordAnim = &BuildWord(content, "ShortWord", word);
  parts.LongCompletedWordAnim = &BuildWord(content, "LongWord", word);
  // The parts are moved away here, so every pointer must be filled in before this line. The
  // binding comes after it because it needs the finished controller.
  auto& banner = object.AddComponent<WinSpreadingController>(std::move(parts), remoteConfigsService);
  object.AddComponent<WinSpreadingBinding>(banner, classicLevelService, largeLevelsService);
  return banner;
}

WinEffectController& BuildWinConfetti(GameObject& object, const DecorationArt& art,
                                      ILevelService& classicLevelService, ILevelService& largeLevelsService) {
  static constexpr Color kColours[] = {{0.96f, 0.33f, 0.42f, 1},
                                       {1, 0.78f, 0.2f, 1},
                                       {0.3f, 0.75f, 0.95f, 1},
                                       {0.45f, 0.85f, 0.4f, 1},
                                       {0.7f, 0.45f, 0.95f, 1}};
  std::vector<ParticleSystem*> confetti;
  // Gives each system its own number, used in its name and then as its random seed, so that the
  // five colours do not repeat one another's pattern.
  std::uint64_t seed = 1;
  for (const Color& colour : kColours) {
    GameObject& pieces = object.CreateChild("Confetti " + std::to_string(seed));
    // Thrown up from below the view's middle, they rise over the picture and rain down past its bottom
    // (in units of the default framing: the controller scales them to the view).
    pieces.transform().localPosition = {0, -8, 0};
    auto& system = pieces.AddComponent<ParticleSystem>();
    system.sortingOrder = win_effects_order::kConfetti;
    system.texture = art.confetti;
    system.looping = false;
    system.duration = 0.1f;
    // With no steady emission and no looping, one Play throws just the burst of 30 pieces, 150
    // over the five systems.
    system.emissionRate = 0;
    system.bursts = {{.time = 0, .count = 30}};
    system.shapeRadius = 1.5f;
    system.startLifetime = {2.5f, 3.5f};
    // Against a gravity of 12, a piece thrown straight up at 21 climbs about 18.4 units, to 10.4
    // above the middle, and is back at its start after 3.5 s, the longest lifetime. At 12 it
    // climbs 6 units, to 2 below the middle.
    system.startSpeed = {12, 21};
    system.spreadDegrees = 35;
    system.gravity = {0, -12, 0};
    system.startSize = {0.22f, 0.34f};
    system.simulationSpace = SimulationSpace::local;
    system.sizeOverLifetime = Flutter();
    system.startColor = colour;
    // Pieces stay opaque for 85% of their life and then fade, so none vanishes abruptly: with a
    // life of 3 s, the fade begins at 2.55 s.
    system.SetColorOverLifetime(
        ColorGradient({{0, Color::White()}, {0.85f, Color::White()}, {1, Color::White().WithAlpha(0)}}));
    system.SetRandomSeed(seed++);
    confetti.push_back(&system);
  }
  return object.AddComponent<WinEffectController>(std::move(confetti), classicLevelService,
                                                  largeLevelsService);
}

}  // namespace pb
