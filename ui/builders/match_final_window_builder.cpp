#include "ui/builders/match_final_window_builder.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/builders/final_card_builder.h"
#include "ui/builders/final_window_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/final_card_window.h"
#include "ui/match_final_window.h"
#include "ui/match_percent_window.h"

namespace pb {
namespace {

// The score and the card stand between the banner and the buttons, centred there; the space is smallest
// on the 1080 x 1920 reference canvas, and taller screens add room above and below them.
constexpr float kReferenceHeight = 1920;
constexpr float kGap = 24;
constexpr float kContentTop =
    final_window_layout::kBannerTop + final_window_layout::kBannerHeight + kGap;  // from the safe top
constexpr float kContentBottom = final_window_layout::kNextBottom + final_window_layout::kNextHeight + kGap;
constexpr float kStackWidth = 900;

// The score panel: the exercise picture at the left; the label and the big percent over the bar beside it.
constexpr float kScoreWidth = kStackWidth;
constexpr float kScoreHeight = 210;
constexpr float kPadding = 16;
constexpr float kIconFrame = kScoreHeight - 2 * kPadding;
constexpr float kIconSize = kIconFrame - 20;                  // the picture inside its frame
constexpr float kBarLeft = kPadding + kIconFrame + kPadding;  // from the panel's left edge
constexpr float kBarWidth = kScoreWidth - kBarLeft - kPadding;
constexpr float kBarHeight = 40;
constexpr float kBarInset = 6;
constexpr float kRowGap = 6;  // between the top row and the bar
constexpr float kTopRowHeight = kScoreHeight - 2 * kPadding - kBarHeight - kRowGap;
constexpr float kPercentWidth = 300;
constexpr float kPercentFont = 88;
constexpr float kLabelFont = 58;
constexpr float kGlowSize = 300;
constexpr float kSparklesSize = 120;

// The final card fills the rest of the space on the reference canvas.
constexpr float kCardWidth = kStackWidth;
constexpr float kCardHeight = kReferenceHeight - kContentTop - kContentBottom - kScoreHeight - kGap;
constexpr float kStackHeight = kScoreHeight + kGap + kCardHeight;

constexpr Color kGlow{1, 0.84f, 0.32f, 1};
// The glow: discs one inside the other, so that it is brightest in the middle and fades outwards.
constexpr int kGlowDiscs = 4;
constexpr float kGlowDiscAlpha = 0.22f;

// What the perfect score's clip moves: the percent pops; the glow and the sparkles swell and fade.
struct IdealFinParts {
  Transform& percent;
  Transform& glow;
  std::vector<UIImageElement*> glowDiscs;
  UIImageElement& sparkles;
};

void BindIdealFin(PropertyBindings& bindings, IdealFinParts parts) {
  bindings.Bind("percent.scale", [&percent = parts.percent](float s) { percent.localScale = {s, s, 1}; });
  bindings.Bind("glow.scale", [&glow = parts.glow](float s) { glow.localScale = {s, s, 1}; });
  bindings.Bind("glow.alpha", [discs = std::move(parts.glowDiscs), &sparkles = parts.sparkles](float a) {
    for (UIImageElement* disc : discs) disc->color.a = a * kGlowDiscAlpha;
    sparkles.color.a = a;
  });
}

AnimationClip IdealFinClip() {
  AnimationClip clip(MatchPercentWindow::kIdealFinClip);
  clip.SetCurve("percent.scale",
                AnimationCurve::EaseInOut({{0, 1}, {0.15f, 1.35f}, {0.32f, 0.94f}, {0.45f, 1}}));
  clip.SetCurve("glow.scale", AnimationCurve::EaseInOut({{0, 0.5f}, {0.3f, 1.1f}, {0.9f, 1.3f}}));
  clip.SetCurve("glow.alpha", AnimationCurve::EaseInOut({{0, 0}, {0.15f, 1}, {0.5f, 1}, {0.9f, 0}}));
  return clip;
}

// A child between the banner and the buttons, as wide as its parent.
GameObject& MakeContentArea(GameObject& window) {
  GameObject& area = window.CreateChild("Content");
  auto& rect = area.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, -(kContentTop + kContentBottom)};
  rect.anchoredPosition = {0, (kContentBottom - kContentTop) / 2};
  return area;
}

MatchPercentWindow& BuildScore(GameObject& stack, const UiLook& look) {
  GameObject& panel = MakeRect(stack, "MatchPercentWindow", {0.5f, 1}, {kScoreWidth, kScoreHeight});
  panel.AddComponent<CanvasGroup>();
  AddRoundedImage(panel, look, look::kRow).raycastTarget = false;

  const float left = -kScoreWidth / 2;
  GameObject& frame = MakeRect(panel, "ExerciseFrame", {0.5f, 0.5f}, {kIconFrame, kIconFrame},
                               {left + kPadding + kIconFrame / 2, 0});
  AddRoundedImage(frame, look, look::kPaper).raycastTarget = false;
  GameObject& icon = MakeIcon(frame, look, "palette", kIconSize);

  const float barCentreX = left + kBarLeft + kBarWidth / 2;
  const float barCentreY = -kScoreHeight / 2 + kPadding + kBarHeight / 2;
  GameObject& track =
      MakeRect(panel, "FillTrack", {0.5f, 0.5f}, {kBarWidth, kBarHeight}, {barCentreX, barCentreY});
  AddDisc(track, look, kBarHeight, look::kInk.WithAlpha(0.12f)).raycastTarget = false;
  GameObject& fill = MakeStretched(track, "Fill", kBarInset);
  UIImageElement& fillImage = AddDisc(fill, look, kBarHeight - 2 * kBarInset, look::kAccent);
  fillImage.raycastTarget = false;
  fillImage.fillMethod = ImageFill::horizontal;
  fillImage.fillAmount = 0;

  const float rowCentreY = kScoreHeight / 2 - kPadding - kTopRowHeight / 2;
  const float labelWidth = kBarWidth - kPercentWidth - kPadding;
  GameObject& label = MakeRect(panel, "MatchLabel", {0.5f, 0.5f}, {labelWidth, kTopRowHeight},
                               {left + kBarLeft + labelWidth / 2, rowCentreY});
  AddLocalizedLabel(label, look, "match", kLabelFont, TextType::Description, false);

  // The glow lies behind the number, which pops about its own centre.
  const float percentX = kScoreWidth / 2 - kPadding - kPercentWidth / 2;
  GameObject& glow = MakeRect(panel, "Glow", {0.5f, 0.5f}, {kGlowSize, kGlowSize}, {percentX, rowCentreY});
  std::vector<UIImageElement*> glowDiscs;
  for (int disc = 0; disc < kGlowDiscs; ++disc) {
    const float size = kGlowSize * static_cast<float>(kGlowDiscs - disc) / kGlowDiscs;
    GameObject& object = MakeRect(glow, "Disc", {0.5f, 0.5f}, {size, size});
    glowDiscs.push_back(&AddDisc(object, look, size, kGlow.WithAlpha(0)));
    glowDiscs.back()->raycastTarget = false;
  }
  GameObject& percent =
      MakeRect(panel, "Percent", {0.5f, 0.5f}, {kPercentWidth, kTopRowHeight}, {percentX, rowCentreY});
  TextLabel& percentText = AddLabel(percent, look, "0%", kPercentFont, look.style.headerMat, true);
  GameObject& sparkles = MakeIcon(panel, look, "sparkles", kSparklesSize,
                                  {percentX + kPercentWidth / 2, rowCentreY + kTopRowHeight / 2});
  UIImageElement& sparklesImage = *sparkles.GetComponent<UIImageElement>();
  sparklesImage.color.a = 0;

  auto& animation = panel.AddComponent<Animation>();
  BindIdealFin(animation.bindings(),
               {percent.transform(), glow.transform(), std::move(glowDiscs), sparklesImage});
  animation.AddClip(IdealFinClip());

  auto& window = panel.AddComponent<MatchPercentWindow>();
  window.idealFinAnim = &animation;
  window.percentText = &percentText;
  window.fillImage = &fillImage;
  window.exerciseIcon = icon.GetComponent<UIImageElement>();
  return window;
}

}  // namespace

MatchFinalWindow& BuildMatchFinalWindow(GameObject& safe, const UiLook& look, CompletedWindow& banner) {
  GameObject& object = MakeStretched(safe, "MatchFinalWindow");
  AddHiddenGroup(object);

  GameObject& stack = MakeRect(MakeContentArea(object), "Stack", {0.5f, 0.5f}, {kStackWidth, kStackHeight});
  MatchPercentWindow& score = BuildScore(stack, look);
  FinalCardWindow& card = BuildFinalCard(stack, look, {kCardWidth, kCardHeight}, {0, -(kScoreHeight + kGap)});
  score._finalCardWindow = &card;
  const FinalButtons buttons = AddFinalButtons(object, look);

  auto& window = object.AddComponent<MatchFinalWindow>();
  window._nextLevelButton = buttons.next;
  window._restartButton = buttons.restart;
  window._completedWindow = &banner;
  window._finalCardWindow = &card;
  window._matchPercentWindow = &score;
  window.showDuration = final_window_layout::kShowSeconds;
  window.hideDuration = final_window_layout::kHideSeconds;
  return window;
}

}  // namespace pb
