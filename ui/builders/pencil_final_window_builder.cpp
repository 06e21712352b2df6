/*
 * Lays out the level-end window that shows progress towards the next pencil: a card with glow,
 * pencil, percent and two particle systems, and two sets of buttons that take the same place. The
 * helpers hand back small structs of pointers, and BuildFinalPencilWindow passes these on to the
 * window component, which drives parts that it did not create. The clips are added there as well,
 * once their names stand in the window's fields. Glow and twinkle pictures are computed pixel by
 * pixel, and are null without a graphics context. The pointers own nothing: the parts belong to
 * the hierarchy under `safe`, and the banner comes from the caller.
 */
#include "ui/builders/pencil_final_window_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas_particles.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/builders/final_window_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/final_pencil_progress_window.h"
#include "ui/get_buttons_window.h"
#include "ui/get_pencil_button.h"
#include "ui/pencil_progress_window.h"
#include "ui/skip_pencil_button.h"

namespace pb {
namespace {

using namespace final_window_layout;

// The pencil card lies between the banner and the buttons, whatever the screen's height.
constexpr float kAreaTop = kBannerTop + kBannerHeight + look::kSpacing;
constexpr float kAreaBottom = kNextBottom + kNextHeight + look::kSpacing;
constexpr float kCardWidth = 960;
// Half of it is 330, and the rows fit in without touching, measured from the middle: the title
// from 185 to 295, the pencil (104 * 1.5 = 156 high) from -58 to 98, the percent from -290 to
// -110. Check these spans again when a height or a Y changes.
constexpr float kCardHeight = 660;
constexpr float kShadowDrop = 14;
constexpr float kTitleY = 240;  // from the card's middle
constexpr float kTitleHeight = 110;
constexpr float kTitleFontSize = 66;
constexpr float kPencilY = 20;
constexpr float kPencilScale = 1.5f;  // the progress pictures are drawn at 1.5 times their own size
// The size of the progress pictures as the content makes them; a pencil's own pictures replace it.
constexpr Vec2 kPencilPictureSize{512, 104};
constexpr float kGlowSize = 560;
constexpr Color kGlowColor{1, 0.8f, 0.3f, 0.9f};
constexpr float kPercentY = -200;
constexpr float kPercentHeight = 180;
constexpr float kPercentFontSize = 120;
constexpr float kGetFontSize = 80;
constexpr float kSkipFontSize = 60;
constexpr float kLoadingFontSize = 56;
constexpr float kFaceMargin = 24;          // between a button's label and its ends
constexpr float kSkipDelaySeconds = 1.2f;  // the get button alone first
constexpr float kSparkleRadius = 330;

// The rect has no size and serves only as the point the particles come from. The system is added
// first because CanvasParticles takes it in its constructor. Speeds, sizes and radii of these
// systems are in canvas units, hence the large numbers.
ParticleSystem& AddCanvasParticles(GameObject& parent, const char* name, Vec2 position) {
  GameObject& object = MakeRect(parent, name, {0.5f, 0.5f}, {0, 0}, position);
  auto& system = object.AddComponent<ParticleSystem>();
  object.AddComponent<CanvasParticles>(system);
  return system;
}

// Clamps first, because the twinkle's alpha goes well above 1 near its middle and would not fit a
// byte. Rounds to the nearest step: 0.5 becomes 128.
std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// A white texture of `size` squared whose alpha is `alpha(x, y)`, x and y from -1 to 1; null without a
// graphics context.
template <class Alpha>
std::shared_ptr<Texture> MakeAlphaTexture(int size, Alpha alpha) {
  if (!graphics::HasContext()) return nullptr;
  Image image = Image::Blank(size, size, ImageFormat::rgba32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at the pixel's centre, which keeps the picture symmetric: with a size of 64 the
      // first column is at -0.984 and the last at 0.984. The pixels are pure white, so the colour
      // comes from whoever draws the texture.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      image.SetPixel(x, y, {255, 255, 255, Byte(alpha(u, v))});
    }
  }
  return Texture::FromImage(image);
}

// Soft rays from the middle, fading out towards the rim.
std::shared_ptr<Texture> MakeSunburstTexture() {
  constexpr int kRays = 12;
  return MakeAlphaTexture(256, [](float u, float v) {
    const float radius = std::hypot(u, v);
    // The corners lie further out than 1. Without this return, 1 - radius would be negative there
    // and pow with the exponent 1.2 would give NaN.
    if (radius >= 1) return 0.0f;
    // The cosine goes round twelve times in a full turn, giving twelve rays between 0 and 1.
    // Squaring narrows them, and the floor of 0.25 keeps some light in between. At half the radius
    // the fade is 0.44, so the alpha is 0.44 on a ray and 0.11 between two.
    const float ray = 0.5f + 0.5f * std::cos(std::atan2(v, u) * kRays);
    const float fade = std::pow(1 - radius, 1.2f);
    return fade * (0.25f + 0.75f * ray * ray);
  });
}

// A four-pointed twinkle with a soft middle.
std::shared_ptr<Texture> MakeTwinkleTexture() {
  return MakeAlphaTexture(64, [](float u, float v) {
    // The soft middle reaches zero at a radius of 1 / 1.6 = 0.625.
    const float core = std::pow(std::max(0.0f, 1 - std::hypot(u, v) * 1.6f), 2.0f);
    // Each term is one bar of the cross: the first is thin in u and runs along v, the second the
    // other way round. A bar drops to about a third of its strength 0.07 away from its axis and
    // fades evenly to nothing at the rim.
    const float arms =
        std::exp(-std::abs(u) * 14) * (1 - std::abs(v)) + std::exp(-std::abs(v) * 14) * (1 - std::abs(u));
    return core + arms;
  });
}

// Slowly turning and breathing.
AnimationClip GlowClip(const std::string& name) {
  AnimationClip clip(name, WrapMode::loop);
  // One full turn in 12 s. It is linear so that the speed never changes, and -360 looks the same
  // as 0, so the loop has no visible seam.
  clip.SetCurve("localEulerZ", AnimationCurve::Linear({{0, 0}, {12, -360}}));
  // Two breaths of 6 s within the same 12 s, ending at the value they began with, so scale and
  // rotation wrap together.
  const auto breath =
      AnimationCurve::EaseInOut({{0, 0.94f}, {3, 1.06f}, {6, 0.94f}, {9, 1.06f}, {12, 0.94f}});
  clip.SetCurve("localScale.x", breath);
  clip.SetCurve("localScale.y", breath);
  return clip;
}

// The pencil floats gently while it fills up.
AnimationClip PencilIdleClip(const std::string& name) {
  AnimationClip clip(name, WrapMode::loop);
  clip.SetCurve("localEulerZ", AnimationCurve::EaseInOut({{0, -2}, {1, 2}, {2, -2}}));
  clip.SetCurve("anchoredPosition.y",
                AnimationCurve::EaseInOut({{0, kPencilY}, {1, kPencilY + 12}, {2, kPencilY}}));
  // The scale is written although it does not change. All three pencil clips set the same four
  // properties, so none inherits what another left behind, such as the 1.08 of a completed pencil.
  clip.SetCurve("localScale.x", AnimationCurve::Constant(1));
  clip.SetCurve("localScale.y", AnimationCurve::Constant(1));
  return clip;
}

// A full pencil jumps up with a wiggle...
AnimationClip PencilCompletedClip(const std::string& name) {
  AnimationClip clip(name);
  // Ends at 1.08, not at 1, with no tilt and at kPencilY: exactly where the pulsing loop begins,
  // so the change of clip does not show. Change the last key here and the loop's first and last
  // keys together.
  const auto pop =
      AnimationCurve::EaseInOut({{0, 1}, {0.18f, 1.25f}, {0.36f, 0.96f}, {0.52f, 1.12f}, {0.7f, 1.08f}});
  clip.SetCurve("localScale.x", pop);
  clip.SetCurve("localScale.y", pop);
  clip.SetCurve("localEulerZ", AnimationCurve::EaseInOut(
                                   {{0, 0}, {0.12f, -6}, {0.26f, 5}, {0.4f, -3}, {0.55f, 0}, {0.7f, 0}}));
  clip.SetCurve("anchoredPosition.y", AnimationCurve::Constant(kPencilY));
  return clip;
}

// ...then pulses for as long as the window shows.
AnimationClip PencilCompletedLoopClip(const std::string& name) {
  AnimationClip clip(name, WrapMode::loop);
  const auto pulse = AnimationCurve::EaseInOut({{0, 1.08f}, {0.6f, 1.14f}, {1.2f, 1.08f}});
  clip.SetCurve("localScale.x", pulse);
  clip.SetCurve("localScale.y", pulse);
  clip.SetCurve("localEulerZ", AnimationCurve::Constant(0));
  clip.SetCurve("anchoredPosition.y", AnimationCurve::Constant(kPencilY));
  return clip;
}

// Twinkles rising around the pencil while the window shows.
ParticleSystem& BuildSparkles(GameObject& card, std::shared_ptr<Texture> texture) {
  ParticleSystem& sparkles = AddCanvasParticles(card, "Sparkles", {0, kPencilY});
  sparkles.looping = true;
  // At 12 a second and lives of 1.4 to 2.4 s, about 23 twinkles are in the air at once.
  sparkles.emissionRate = 12;
  sparkles.shapeRadius = kSparkleRadius;
  sparkles.startLifetime = {1.4f, 2.4f};
  sparkles.startSpeed = {20, 60};
  sparkles.direction = {0, 1, 0};
  sparkles.spreadDegrees = 30;
  sparkles.startSize = {40, 76};
  sparkles.sizeOverLifetime = AnimationCurve::EaseInOut({{0, 0.2f}, {0.4f, 1}, {1, 0}});
  // Both ends have zero alpha, so a twinkle fades in and out instead of popping.
  sparkles.SetColorOverLifetime(
      ColorGradient({{0, {1, 0.85f, 0.4f, 0}}, {0.25f, {1, 0.9f, 0.5f, 1}}, {1, {1, 0.95f, 0.7f, 0}}}));
  sparkles.texture = std::move(texture);
  return sparkles;
}

// Stars bursting out of a full pencil and falling away.
ParticleSystem& BuildCompletedBurst(GameObject& card, std::shared_ptr<Texture> texture) {
  ParticleSystem& burst = AddCanvasParticles(card, "CompletedParticles", {0, kPencilY});
  burst.looping = false;
  burst.duration = 2;
  burst.emissionRate = 0;
  // All 36 stars leave at once; with the emission rate at 0 nothing follows them.
  burst.bursts = {{.time = 0, .count = 36}};
  burst.shapeRadius = 60;
  burst.startLifetime = {1.1f, 1.7f};
  burst.startSpeed = {550, 1100};
  burst.direction = {0, 1, 0};
  burst.spreadDegrees = 80;
  // Strong enough to bring the stars down within their lives: one shot straight up at 1100 turns
  // after 1100 / 1600 = 0.69 s, some 378 above its start, while the shortest life is 1.1 s.
  burst.gravity = {0, -1600, 0};
  burst.startSize = {36, 64};
  burst.sizeOverLifetime = AnimationCurve::Linear({{0, 0.6f}, {0.15f, 1}, {1, 0.7f}});
  burst.SetColorOverLifetime(ColorGradient({{0, Color::White()}, {0.7f, Color::White()}, {1, {1, 1, 1, 0}}}));
  burst.texture = std::move(texture);
  return burst;
}

// The parts of the card that the window needs later. `object` is the whole area, shadow included,
// so switching it off removes everything that belongs to the card.
struct PencilCard {
  GameObject* object = nullptr;
  PencilProgressWindow* progress = nullptr;
  Animation* pencilAnimation = nullptr;
  Animation* glowAnimation = nullptr;
  ParticleSystem* sparkles = nullptr;
  ParticleSystem* completed = nullptr;
};

// The empty picture, and the full one over it, filled from the left (the eraser end) as the pencil
// fills up.
PencilProgressWindow& BuildPencil(GameObject& card, Animation*& animation) {
  // This rect already has the enlarged size, 768 by 156, while its own scale is left to the clips.
  GameObject& pencil =
      MakeRect(card, "Pencil", {0.5f, 0.5f}, kPencilPictureSize * kPencilScale, {0, kPencilY});
  auto& pencilAnimation = pencil.AddComponent<Animation>();
  BindTransform(pencilAnimation.bindings(), pencil.transform());
  auto& pencilRect = *pencil.GetComponent<RectTransform>();
  // The clips move the pencil by its anchored position, so this property is bound by hand, in
  // addition to what BindTransform sets up.
  pencilAnimation.bindings().Bind("anchoredPosition.y",
                                  [&pencilRect](float y) { pencilRect.anchoredPosition.y = y; });
  animation = &pencilAnimation;

  GameObject& art = MakeRect(pencil, "Art", {0.5f, 0.5f}, kPencilPictureSize);
  // The enlargement sits on a child because the clips overwrite the scale of the pencil itself.
  // The two multiply: at the peak of the jump the art is drawn at 1.25 * 1.5 = 1.875.
  art.transform().localScale = {kPencilScale, kPencilScale, 1};
  auto& back = MakeRect(art, "BackPencil", {0.5f, 0.5f}, kPencilPictureSize).AddComponent<UIImageElement>();
  back.color = look::kRow;  // a plain bar until the pencil's own picture comes
  back.raycastTarget = false;
  auto& front = MakeRect(art, "FrontPencil", {0.5f, 0.5f}, kPencilPictureSize).AddComponent<UIImageElement>();
  front.color = Color::White();
  front.fillMethod = ImageFill::horizontal;
  // Nothing of the front picture shows at 0. It comes after the back one among the children, so it
  // covers that one as it fills.
  front.fillAmount = 0;
  front.raycastTarget = false;

  pencil.AddComponent<CanvasGroup>();
  auto& progress = pencil.AddComponent<PencilProgressWindow>();
  progress.backPencil = &back;
  progress.frontPencil = &front;
  return progress;
}

// The order of the children is the order of drawing: shadow, card, glow and sparkles lie behind
// the pencil, and the completed burst, made last, flies over everything on the card.
PencilCard BuildPencilCard(GameObject& window, const UiLook& look) {
  GameObject& area = MakeStretched(window, "PencilArea");
  auto& areaRect = *area.GetComponent<RectTransform>();
  // The area stretches with the window, less the two margins, and is moved so that each margin
  // ends up at its own side. With a top of 300 and a bottom of 500 on a height of 1920, it is 1120
  // high with its centre raised by 100, and so reaches from 500 to 1620.
  areaRect.sizeDelta = {0, -(kAreaTop + kAreaBottom)};
  areaRect.anchoredPosition = {0, (kAreaBottom - kAreaTop) / 2};

  GameObject& shadow = MakeRect(area, "Shadow", {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, -kShadowDrop});
  AddRoundedImage(shadow, look, look::kDim.WithAlpha(0.18f)).raycastTarget = false;
  GameObject& card = MakeRect(area, "Card", {0.5f, 0.5f}, {kCardWidth, kCardHeight});
  AddRoundedImage(card, look, look::kPaper).raycastTarget = false;

  PencilCard built;
  built.object = &area;
  GameObject& glow = MakeRect(card, "Glow", {0.5f, 0.5f}, {kGlowSize, kGlowSize}, {0, kPencilY});
  auto& glowImage = glow.AddComponent<UIImageElement>();
  glowImage.texture = MakeSunburstTexture();
  // An image without a texture would show as a plain coloured square, so it is made fully
  // transparent instead.
  glowImage.color = glowImage.texture ? kGlowColor : Color{0, 0, 0, 0};
  glowImage.raycastTarget = false;
  auto& glowAnimation = glow.AddComponent<Animation>();
  BindTransform(glowAnimation.bindings(), glow.transform());
  built.glowAnimation = &glowAnimation;

  const std::shared_ptr<Texture> twinkle = MakeTwinkleTexture();
  built.sparkles = &BuildSparkles(card, twinkle);

  GameObject& title =
      MakeRect(card, "Title", {0.5f, 0.5f}, {kCardWidth - 2 * look::kEdge, kTitleHeight}, {0, kTitleY});
  AddLocalizedLabel(title, look, "next_pencil", kTitleFontSize, TextType::Header, true);

  built.progress = &BuildPencil(card, built.pencilAnimation);

  GameObject& percent =
      MakeRect(card, "Percent", {0.5f, 0.5f}, {kCardWidth - 2 * look::kEdge, kPercentHeight}, {0, kPercentY});
  built.progress->textProgress = &AddLabel(percent, look, PencilProgressWindow::PercentText(0),
                                           kPercentFontSize, look.style.headerMat, true);

  const std::shared_ptr<Texture> star = look.Icon("star");
  // The twinkle stands in when the look has no star icon.
  built.completed = &BuildCompletedBurst(card, star ? star : twinkle);
  return built;
}

// A face of the button: the icon at its left end (when given) and the label after it, or the label alone
// across the button.
GameObject& MakeButtonFace(GameObject& button, const UiLook& look, Vec2 size, const char* name,
                           std::string_view icon, std::string_view textKey, TextType type, float fontSize) {
  // The icon is centred half a height from the left end and the label starts at 0.85 of the
  // height. For a button of 700 by 200 the icon covers 45 to 155, and the label starts at 170 and
  // is 700 - 170 - 24 = 506 wide. Without an icon it starts at 24 and is 652 wide.
  GameObject& face = MakeStretched(button, name);
  float labelLeft = kFaceMargin;
  if (!icon.empty()) {
    MakeIcon(face, look, icon, size.y * 0.55f, {-size.x / 2 + size.y / 2, 0});
    labelLeft = size.y * 0.85f;
  }
  GameObject& label =
      MakeRect(face, "Label", {0, 0.5f}, {size.x - labelLeft - kFaceMargin, size.y}, {labelLeft, 0});
  AddLocalizedLabel(label, look, textKey, fontSize, type, true);
  return face;
}

// What BuildGetButtons hands on: the group that shows and hides as a whole, and the two buttons in
// it.
struct GetButtons {
  GetButtonsWindow* window = nullptr;
  GetPencilButton* get = nullptr;
  SkipPencilButton* skip = nullptr;
};

// In the place of the next-level and restart buttons: the big rewarded get button and, under it, the
// smaller skip button, which comes a moment later.
GetButtons BuildGetButtons(GameObject& window, const UiLook& look) {
  GameObject& object = MakeStretched(window, "GetButtons");
  HideGroup(object.AddComponent<CanvasGroup>());

  const Vec2 getSize{kNextWidth, kNextHeight};
  auto& get = MakeButton<GetPencilButton>(object, "GetPencilButton", look, {0.5f, 0}, getSize,
                                          {0, kNextBottom}, look::kAccent);
  // An empty name makes the face a label alone, so a look without this icon leaves no hole in the
  // button.
  const char* adIcon = look.Icon("video_ad") ? "video_ad" : "";
  get.onStateObjects = {&MakeButtonFace(get.gameObject(), look, getSize, "Face", adIcon, "get_pencil",
                                        TextType::Header, kGetFontSize)};
  GameObject& loading = MakeButtonFace(get.gameObject(), look, getSize, "Loading", "loading", "loading",
                                       TextType::Header, kLoadingFontSize);
  // Both faces fill the same button, so only one may be active at a time; the window starts with
  // the ordinary one.
  loading.SetActive(false);
  get.loadingStateObjects = {&loading};

  const Vec2 skipSize{kRestartWidth, kRestartHeight};
  auto& skip = MakeButton<SkipPencilButton>(object, "SkipPencilButton", look, {0.5f, 0}, skipSize,
                                            {0, kRestartBottom}, look::kRow);
  MakeButtonFace(skip.gameObject(), look, skipSize, "Face", "", "skip", TextType::Description, kSkipFontSize);
  // The skip button has a hidden group of its own inside the hidden parent, so it can stay
  // invisible while the get button already shows. The dereference relies on MakeButton having put
  // a CanvasGroup on the button.
  HideGroup(*skip.gameObject().GetComponent<CanvasGroup>());
  skip.delay = kSkipDelaySeconds;
  skip.showDuration = kShowSeconds;
  skip.hideDuration = kHideSeconds;

  auto& group = object.AddComponent<GetButtonsWindow>();
  group._getPencilButton = &get;
  group._skipPencilButton = &skip;
  group.showDuration = kShowSeconds;
  group.hideDuration = kHideSeconds;
  return {&group, &get, &skip};
}

}  // namespace

FinalPencilProgressWindow& BuildFinalPencilWindow(GameObject& safe, const UiLook& look,
                                                  CompletedWindow& banner) {
  GameObject& object = MakeStretched(safe, "FinalPencilProgressWindow");
  HideGroup(object.AddComponent<CanvasGroup>());
  const PencilCard card = BuildPencilCard(object, look);

  GameObject& defaultButtons = MakeStretched(object, "DefaultButtons");
  // The ordinary buttons and the get buttons overlap, so each set has its own group and both start
  // hidden; the window gets the two groups to show the one it needs.
  HideGroup(defaultButtons.AddComponent<CanvasGroup>());
  const FinalButtons buttons = AddFinalButtons(defaultButtons, look);
  auto& defaultGroup = defaultButtons.AddComponent<BaseWindowController>();
  defaultGroup.showDuration = kShowSeconds;
  defaultGroup.hideDuration = kHideSeconds;

  const GetButtons get = BuildGetButtons(object, look);

  auto& window = object.AddComponent<FinalPencilProgressWindow>();
  window._nextLevelButton = buttons.next;
  window._restartButton = buttons.restart;
  window._completedWindow = &banner;
  window.showDuration = kShowSeconds;
  window.hideDuration = kHideSeconds;
  window.skipButton = get.skip;
  window.getButton = get.get;
  window.defaultButtonsGroup = &defaultGroup;
  window.getButtonsGroup = get.window;
  window._particleSystem = card.sparkles;
  window._completedParticles = card.completed;
  window._progressWindow = card.progress;
  window.glowAnim = card.glowAnimation;
  // The name is stored first and the clip is then made from the field, so the window and the
  // animation agree on it. The pencil's three clips below follow the same pattern.
  window.glowClip = "GlowSpin";
  card.glowAnimation->AddClip(GlowClip(window.glowClip));
  window.PencilWindowAnim = card.pencilAnimation;
  window.pencilWindowClip = "PencilIdle";
  window.PencilCompletedAnim = "PencilCompleted";
  window.PencilCompletedLoopAnim = "PencilCompletedLoop";
  // All three go on the one animation of the pencil and so act through the same bindings.
  card.pencilAnimation->AddClip(PencilIdleClip(window.pencilWindowClip));
  card.pencilAnimation->AddClip(PencilCompletedClip(window.PencilCompletedAnim));
  card.pencilAnimation->AddClip(PencilCompletedLoopClip(window.PencilCompletedLoopAnim));
  // After the last pencil the window is the plain one: no pencil, no get and skip buttons.
  window.toDisableWhenAllPencilsOpened = {card.object, &get.window->gameObject()};
  return window;
}

}  // namespace pb
