/*
 * Reads the list of praise words and builds the display that plays them: a holder with two
 * particle bursts and, beside them, a place whose child is the animated word sprite.
 * ContentNiceWords wraps the folder in a factory; calling that reads the list, asks for the
 * pictures and then builds the objects through the overload that takes ready sprites. A bad entry
 * costs one word and an unreadable list leaves the display without words, but the objects are
 * built either way.
 */
#include "ui/builders/nice_words_builder.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "collection/content_list.h"
#include "content/decoration_images.h"
#include "platform/animation/animation.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/texture_loads.h"
#include "ui/nice_words_controller.h"

namespace pb {

namespace {

constexpr const char* kListFile = "nice_words.json";

constexpr Color kSparkleGold{1, 0.9f, 0.45f, 1};

// A texture is made only when there is a graphics context; otherwise the particle systems are
// built all the same, with a null texture.
std::shared_ptr<Texture> TextureOrNone(const Image& image) {
  return graphics::HasContext() ? Texture::FromImage(image) : nullptr;
}

// The three ways a word pops in: each comes up within a quarter of a second, stays a moment, and fades
// out while it drifts up a little. "alpha" is the word's opacity.
AnimationClip PopClip() {
  // The name comes from the array that also fills the controller's clip list, so the two cannot
  // drift apart.
  AnimationClip clip{std::string(kNiceWordClips[0])};
  const auto scale = AnimationCurve::EaseInOut({{0, 0}, {0.18f, 1.2f}, {0.3f, 0.94f}, {0.4f, 1}});
  clip.SetCurve("localScale.x", scale);
  clip.SetCurve("localScale.y", scale);
  // Measured from the word's parent, so the rise of 0.45 adds to wherever NiceWordPlace stands.
  clip.SetCurve("localPosition.y", AnimationCurve::EaseInOut({{0, 0}, {0.4f, 0.1f}, {1.1f, 0.45f}}));
  clip.SetCurve("alpha", AnimationCurve::Linear({{0, 0}, {0.1f, 1}, {0.8f, 1}, {1.1f, 0}}));
  return clip;
}

AnimationClip SwingClip() {
  AnimationClip clip{std::string(kNiceWordClips[1])};
  // Starts at 0.3 rather than 0; the opacity is 0 at that moment, so the word does not flash up at
  // that size.
  const auto scale = AnimationCurve::EaseInOut({{0, 0.3f}, {0.2f, 1.1f}, {0.32f, 1}});
  clip.SetCurve("localScale.x", scale);
  clip.SetCurve("localScale.y", scale);
  // The swings die down and end at 0. That matters because the other two clips have no rotation
  // curve and would keep a tilt left behind here.
  clip.SetCurve("localEulerZ",
                AnimationCurve::EaseInOut({{0, -14}, {0.2f, 8}, {0.36f, -5}, {0.5f, 2}, {0.62f, 0}}));
  clip.SetCurve("localPosition.y", AnimationCurve::EaseInOut({{0, 0}, {0.6f, 0.1f}, {1.1f, 0.4f}}));
  clip.SetCurve("alpha", AnimationCurve::Linear({{0, 0}, {0.08f, 1}, {0.8f, 1}, {1.1f, 0}}));
  return clip;
}

// Squash and stretch: wide and flat, then tall and thin, then settled.
AnimationClip StretchClip() {
  AnimationClip clip{std::string(kNiceWordClips[2])};
  // Width and height work against each other so that the area stays nearly the same: 1.3 * 0.75 =
  // 0.98 at 0.14 s, then 0.88 * 1.18 = 1.04 at 0.26 s.
  clip.SetCurve("localScale.x", AnimationCurve::EaseInOut(
                                    {{0, 0}, {0.14f, 1.3f}, {0.26f, 0.88f}, {0.36f, 1.04f}, {0.44f, 1}}));
  clip.SetCurve("localScale.y", AnimationCurve::EaseInOut(
                                    {{0, 0}, {0.14f, 0.75f}, {0.26f, 1.18f}, {0.36f, 0.97f}, {0.44f, 1}}));
  clip.SetCurve("localPosition.y", AnimationCurve::EaseInOut({{0, 0}, {0.5f, 0.1f}, {1.1f, 0.45f}}));
  clip.SetCurve("alpha", AnimationCurve::Linear({{0, 0}, {0.08f, 1}, {0.8f, 1}, {1.1f, 0}}));
  return clip;
}

// A short burst that dies on its own: Play starts it again for the next word.
ParticleSystem& AddBurst(GameObject& object, int sortingOrder, std::vector<ParticleBurst> bursts,
                         float duration) {
  auto& system = object.AddComponent<ParticleSystem>();
  system.sortingOrder = sortingOrder;
  system.looping = false;
  // With no steady stream, the particles come from the bursts alone.
  system.emissionRate = 0;
  system.bursts = std::move(bursts);
  system.duration = duration;
  system.spreadDegrees = 180;
  return system;
}

// Gold four-pointed sparkles around the word that grow, twinkle and shrink away.
ParticleSystem& BuildSparkles(GameObject& holder) {
  ParticleSystem& sparkles = AddBurst(holder.CreateChild("Sparkles"), nice_words_order::kSparkles,
                                      {{.time = 0, .count = 12}}, 0.05f);
  sparkles.texture = TextureOrNone(SparkleImage(64));
  sparkles.shapeRadius = 0.6f;
  sparkles.startLifetime = {0.5f, 0.85f};
  sparkles.startSpeed = {0.8f, 2.2f};
  sparkles.startSize = {0.25f, 0.45f};
  sparkles.sizeOverLifetime = AnimationCurve::EaseInOut({{0, 0}, {0.3f, 1}, {0.55f, 0.7f}, {1, 0}});
  sparkles.startColor = kSparkleGold;
  // White up to 0.7 of a particle's life, then only the alpha falls, so the gold of startColor is
  // kept to the end.
  sparkles.SetColorOverLifetime(
      ColorGradient({{0, Color::White()}, {0.7f, Color::White()}, {1, Color::White().WithAlpha(0)}}));
  // A fixed seed makes the scatter repeatable.
  sparkles.SetRandomSeed(11);
  return sparkles;
}

// A border line's firework: a ring of bright dots thrown out and falling, white to gold to pink, then a
// smaller second crackle.
ParticleSystem& BuildFirework(GameObject& holder) {
  // The duration has to reach past the second burst: 0.3 covers the one at 0.22. Its longest-lived
  // dots go out at 0.22 + 0.95 = 1.17 s, close to the 1.1 s at which a word has faded.
  ParticleSystem& firework = AddBurst(holder.CreateChild("Firework"), nice_words_order::kFirework,
                                      {{.time = 0, .count = 36}, {.time = 0.22f, .count = 18}}, 0.3f);
  firework.texture = TextureOrNone(DotImage(32));
  firework.startLifetime = {0.6f, 0.95f};
  firework.startSpeed = {2.2f, 3.6f};
  firework.startSize = {0.1f, 0.18f};
  firework.gravity = {0, -3, 0};
  firework.sizeOverLifetime = AnimationCurve::Linear({{0, 1}, {0.7f, 0.8f}, {1, 0.2f}});
  firework.SetColorOverLifetime(ColorGradient({{0, Color::White()},
                                               {0.25f, {1, 0.86f, 0.3f, 1}},
                                               {0.6f, {1, 0.38f, 0.6f, 1}},
                                               {1, {0.75f, 0.35f, 1, 0}}}));
  firework.SetRandomSeed(23);
  return firework;
}

}  // namespace

std::vector<SpriteAsset> ReadNiceWordAssets(std::string_view json, std::string_view fileName) {
  std::vector<SpriteAsset> words;
  const std::string where = "nice words " + std::string(fileName) + ": ";
  const std::optional<nlohmann::json> document =
      OpenContentList(json, "pencilbox-nice-words", "niceWords", where);
  if (document) {
    const nlohmann::json& entries = document->at("niceWords");
    // The good entries keep their order. With three entries of which the second is bad, the result
    // has two words and the log names niceWords[1], the zero-based place in the file.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      std::string error;
      std::optional<SpriteAsset> word = ReadSpriteAsset(entries[i], error);
      if (word)
        words.push_back(std::move(*word));
      else
        LogError(where + "niceWords[" + std::to_string(i) + "]: " + error + "; skipped");
    }
  }
  // Reached as well when the document did not open, so an empty result is reported whatever caused
  // it.
  if (words.empty()) LogError(where + "no words");
  return words;
}

std::vector<SpriteAsset> LoadNiceWords(const std::filesystem::path& folder) {
  const std::filesystem::path list = folder / kListFile;
  const std::optional<std::string> json = files::ReadWholeFile(list);
  if (!json) {
    // Returns before the parser runs, so a missing file is logged once and not a second time as an
    // empty list.
    LogError("nice words " + list.string() + ": cannot read the file; no words");
    return {};
  }
  return ReadNiceWordAssets(*json, list.string());
}

// The word hangs under a place of its own because the clips overwrite the word's own position,
// scale and rotation; the place can be moved without disturbing them. The bursts are siblings of
// the place, so they do not stretch or tilt with the word.
NiceWordsController& BuildNiceWords(GameObject& object, std::vector<Sprite> words) {
  GameObject& holder = object.CreateChild("NiceWordHolder");
  ParticleSystem& firework = BuildFirework(holder);
  ParticleSystem& sparkles = BuildSparkles(holder);
  GameObject& place = holder.CreateChild("NiceWordPlace");
  GameObject& word = place.CreateChild("NiceWord");
  auto& sprite = word.AddComponent<SpriteRenderer>();
  sprite.sortingOrder = nice_words_order::kWord;
  sprite.color = Color::White().WithAlpha(0);  // nothing shows before the first word
  auto& animation = word.AddComponent<Animation>();
  BindTransform(animation.bindings(), word.transform());
  // Changes only the opacity and keeps the sprite's colour. The sprite is captured by reference,
  // which holds because it sits on the same object as the animation.
  animation.bindings().Bind("alpha", [&sprite](float a) { sprite.color = sprite.color.WithAlpha(a); });
  animation.AddClip(PopClip());
  animation.AddClip(SwingClip());
  animation.AddClip(StretchClip());

  auto& controller = object.AddComponent<NiceWordsController>();
  controller.niceWords = std::move(words);
  for (std::string_view clip : kNiceWordClips) controller.clips.emplace_back(clip);
  controller._particleSystem = &sparkles;
  controller.firework = &firework;
  controller.niceWordHolder = &holder.transform();
  controller.niceWordPlace = &place.transform();
  controller.niceWordSprite = &sprite;
  controller.niceWordAnim = &animation;
  return controller;
}

NiceWordsController& BuildNiceWords(GameObject& object, const std::filesystem::path& folder,
                                    TextureLoads& pictures) {
  std::vector<Sprite> words;
  std::vector<std::filesystem::path> files;
  // The two lists run in parallel: words[i] starts without a texture and files[i] names its
  // picture. Add to or leave out of both together, or words would get each other's pictures.
  for (const SpriteAsset& asset : LoadNiceWords(folder)) {
    words.push_back(Sprite{.texture = nullptr, .pivot = asset.pivot, .pixelsPerUnit = asset.pixelsPerUnit});
    files.push_back(folder / asset.image);
    pictures.Get(files.back());  // on its way before the first word shows
  }
  NiceWordsController& controller = BuildNiceWords(object, std::move(words));
  // A bare pointer: the loader has to outlive the display.
  controller.pictures = &pictures;
  controller.pictureFiles = std::move(files);
  return controller;
}

// The folder is kept in the returned function, which can therefore be called repeatedly; each call
// reads the list again. The loader is held by reference and must outlive the function and the
// displays it makes.
NiceWordsTemplate ContentNiceWords(std::filesystem::path contentFolder, TextureLoads& pictures) {
  return [folder = std::move(contentFolder) / "nice_words", &pictures](
             GameObject& object) -> NiceWordsController& { return BuildNiceWords(object, folder, pictures); };
}

}  // namespace pb
