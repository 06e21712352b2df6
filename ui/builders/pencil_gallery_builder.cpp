#include "ui/builders/pencil_gallery_builder.h"

#include <string>

#include "platform/animation/animation.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_clip.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/close_button_controller.h"
#include "ui/new_state_component.h"
#include "ui/pencil_gallery_window.h"
#include "ui/pencil_item_ui.h"
#include "ui/skins_button.h"

namespace pb {
namespace {

constexpr float kShowSeconds = 0.2f;
constexpr float kHideSeconds = 0.15f;

constexpr float kHeaderHeight = 180;
constexpr float kHeaderTop = 24;
constexpr float kCloseSize = look::kMinTouch;
constexpr float kTitleFontSize = 84;

// Three cards a row across the reference width, with the window's edge on both sides.
constexpr int kColumns = 3;
constexpr float kCardGap = 36;
constexpr float kCardWidth = (1080 - 2 * look::kEdge - (kColumns - 1) * kCardGap) / kColumns;
constexpr float kCardHeight = 340;
constexpr float kGridTop = 40;
constexpr float kGridBottom = 120;  // room to scroll the last row clear of the screen's edge

constexpr float kRing = 12;  // the chosen card's accent ring
constexpr float kIconSize = 220;
constexpr float kIconY = 28;  // from the card's middle: the icon sits high, the look's strip below it
constexpr float kBadgeSize = 84;
constexpr float kBadgeInset = 18;
constexpr float kStripHeight = 76;
constexpr float kStripInset = 22;  // from the card's bottom
constexpr float kStripWidth = kCardWidth - 28;
constexpr float kStripPadding = 8;
constexpr float kLevelHeight = 100;
constexpr float kLockSize = 110;
constexpr float kLevelFontSize = 64;
constexpr float kUnlockFontSize = 40;
constexpr float kLoadingFontSize = 44;
constexpr Color kMissingIconColor{0.20f, 0.18f, 0.26f, 0.12f};
constexpr Color kNewMarkColor{1, 0.42f, 0.36f, 1};
constexpr float kNewMarkSize = 72;

constexpr float kSkinsIconShare = 0.62f;  // of the skins button's size
constexpr float kSkinsMarkShare = 0.34f;
constexpr const char* kPulseClip = "Pulse";

AnimationClip PulseClip() {
  AnimationClip clip(kPulseClip, WrapMode::loop);
  const auto scale = AnimationCurve::EaseInOut({{0, 1}, {0.45f, 1.18f}, {0.9f, 1}, {1.6f, 1}});
  clip.SetCurve("localScale.x", scale);
  clip.SetCurve("localScale.y", scale);
  return clip;
}

// Lays the gallery's cards out row by row, three to a row, and makes the content as tall as its rows. It
// does so every frame, so cards the gallery adds take their cells before they are drawn.
class PencilGrid final : public Component {
 public:
  void Update() override {
    auto* content = gameObject().GetComponent<RectTransform>();
    if (content == nullptr) return;
    int index = 0;
    for (const auto& child : gameObject().children()) {
      auto* card = child->GetComponent<RectTransform>();
      if (card == nullptr) continue;
      const int row = index / kColumns;
      const int column = index % kColumns;
      card->anchoredPosition = {
          look::kEdge + static_cast<float>(column) * (kCardWidth + kCardGap) + kCardWidth / 2,
          -(kGridTop + static_cast<float>(row) * (kCardHeight + kCardGap) + kCardHeight / 2)};
      ++index;
    }
    const int rows = (index + kColumns - 1) / kColumns;
    content->sizeDelta.y = kGridTop + static_cast<float>(rows) * (kCardHeight + kCardGap) + kGridBottom;
  }
};

// A small pulsing disc with sparkles: something new waits behind it. Starts hidden.
GameObject& MakeNewMark(GameObject& parent, const UiLook& look, float size, Vec2 anchor, Vec2 position) {
  GameObject& mark = MakeRect(parent, "NewState", anchor, {size, size}, position);
  AddDisc(mark, look, size, kNewMarkColor).raycastTarget = false;
  MakeIcon(mark, look, "sparkles", size * 0.7f);
  auto& animation = mark.AddComponent<Animation>();
  BindTransform(animation.bindings(), mark.transform());
  animation.AddClip(PulseClip());
  auto& pulse = mark.AddComponent<NewStateComponent>();
  pulse.Animm = &animation;
  pulse.clipName = kPulseClip;
  mark.SetActive(false);
  return mark;
}

UIImageElement& MakeImage(GameObject& parent, std::string name, Vec2 size, Vec2 position, Color color) {
  auto& image =
      MakeRect(parent, std::move(name), {0.5f, 0.5f}, size, position).AddComponent<UIImageElement>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// An object filling the card, inactive until its look is chosen.
GameObject& MakeLook(GameObject& card, const char* name) {
  GameObject& object = MakeStretched(card, name);
  object.SetActive(false);
  return object;
}

LabelMaterial Plain(const UiLook& look, Color color) {
  LabelMaterial material = look.style.descMat;
  material.faceColor = color;
  material.bold = true;
  return material;
}

// The strip at the bottom of a rewarded card: the advertisement badge and "Unlock".
void BuildRewardLook(GameObject& rewardState, const UiLook& look) {
  GameObject& strip =
      MakeRect(rewardState, "Strip", {0.5f, 0}, {kStripWidth, kStripHeight}, {0, kStripInset});
  AddRoundedImage(strip, look, look::kAccent).raycastTarget = false;
  MakeIcon(strip, look, "video_ad", kStripHeight * 0.7f, {-kStripWidth / 2 + kStripHeight / 2, 0});
  GameObject& label =
      MakeRect(strip, "Label", {1, 0.5f}, {kStripWidth - kStripHeight - kStripPadding, kStripHeight},
               {-kStripPadding, 0});
  AddLocalizedLabel(label, look, "unlock", kUnlockFontSize, TextType::Header, true);
}

// Dimmed, with the lock and the level at which the pencil is earned.
TextLabel& BuildLockLook(GameObject& lockState, const UiLook& look) {
  AddRoundedImage(MakeStretched(lockState, "Dim"), look, look::kDim).raycastTarget = false;
  MakeIcon(lockState, look, "lock", kLockSize, {0, kIconY});
  GameObject& level =
      MakeRect(lockState, "OpenLevel", {0.5f, 0}, {kStripWidth, kLevelHeight}, {0, kStripInset / 2});
  return AddLabel(level, look, "", kLevelFontSize, Plain(look, look::kPaper), true);
}

// One card: the pencil's icon and, over it, the look its state asks for.
void BuildPencilItem(GameObject& item, const UiLook& look) {
  // Pivoted on its middle, so that scrolling to the card brings its middle to the middle of the screen.
  auto& rect = item.AddComponent<RectTransform>();
  rect.SetFixed({0, 1}, {kCardWidth, kCardHeight});
  rect.pivot = {0.5f, 0.5f};
  AddRoundedImage(item, look, look::kRow);
  item.AddComponent<Button>();
  item.AddComponent<CanvasGroup>();
  auto& controller = item.AddComponent<PencilItemUI>();

  GameObject& face = MakeStretched(item, "Face");
  GameObject& chosen = MakeLook(face, "ActiveState");
  AddRoundedImage(MakeStretched(chosen, "Ring"), look, look::kAccent).raycastTarget = false;
  AddRoundedImage(MakeStretched(chosen, "Inner", kRing), look, look::kPaper).raycastTarget = false;
  GameObject& check =
      MakeRect(chosen, "Check", {1, 1}, {kBadgeSize, kBadgeSize}, {-kBadgeInset, -kBadgeInset});
  AddDisc(check, look, kBadgeSize, look::kAccent).raycastTarget = false;
  MakeIcon(check, look, "check", kBadgeSize * 0.7f);
  GameObject& opened = MakeLook(face, "OpenedInactiveState");
  AddRoundedImage(MakeStretched(opened, "Inner", kRing), look, look::kPaper).raycastTarget = false;

  // A faint square stands in for a pencil whose picture is missing; the item whitens it with the picture.
  UIImageElement& icon = MakeImage(face, "Icon", {kIconSize, kIconSize}, {0, kIconY}, kMissingIconColor);
  GameObject& inProgress = MakeLook(face, "InProgressState");
  MakeImage(inProgress, "Wash", {kIconSize, kIconSize}, {0, kIconY}, look::kRow.WithAlpha(0.75f));
  UIImageElement& fill =
      MakeImage(inProgress, "Progress", {kIconSize, kIconSize}, {0, kIconY}, kMissingIconColor);
  fill.fillMethod = ImageFill::horizontal;
  fill.fillAmount = 0;
  GameObject& reward = MakeLook(face, "RewardState");
  BuildRewardLook(reward, look);
  GameObject& locked = MakeLook(face, "LockState");
  TextLabel& openLevel = BuildLockLook(locked, look);
  GameObject& newMark = MakeNewMark(face, look, kNewMarkSize, {0, 1}, {kBadgeInset, -kBadgeInset});

  GameObject& loading = MakeLook(item, "Loading");
  MakeIcon(loading, look, "loading", kIconSize * 0.5f, {0, kIconY});
  GameObject& loadingLabel =
      MakeRect(loading, "Label", {0.5f, 0}, {kStripWidth, kStripHeight}, {0, kStripInset});
  AddLocalizedLabel(loadingLabel, look, "loading", kLoadingFontSize, TextType::Description, true);

  controller.openedInactiveState = &opened;
  controller.inProgressState = &inProgress;
  controller.lockState = &locked;
  controller.activeState = &chosen;
  controller.rewardState = &reward;
  controller.progressImage = &fill;
  controller.openLevelText = &openLevel;
  controller.pencilIcons = {&icon, &fill};
  controller.loadingStateObjects = {&loading};
  controller.onStateObjects = {&face};
  controller.newState = &newMark;
}

}  // namespace

void BuildPencilGallery(GameObject& root, const UiLook& look) {
  GameObject& object = MakeStretched(root, "PencilGalleryWindow");
  AddHiddenGroup(object);
  object.AddComponent<UIImageElement>().color = look::kPaper;  // covers the game and takes its presses
  GameObject& safe = MakeStretched(object, "SafeArea");
  safe.AddComponent<SafeArea>();

  GameObject& header =
      MakeRect(safe, "Header", {0.5f, 1}, {1080 - 2 * look::kEdge, kHeaderHeight}, {0, -kHeaderTop});
  AddRoundedImage(header, look, look::kAccent);
  GameObject& title = MakeRect(header, "Title", {0.5f, 0.5f},
                               {1080 - 2 * look::kEdge - 2 * (kCloseSize + look::kSpacing), kHeaderHeight});
  AddLocalizedLabel(title, look, "pencils", kTitleFontSize, TextType::Header, true);
  auto& close = MakeButton<CloseButtonController>(
      header, "CloseButton", look, {1, 0.5f}, {kCloseSize, kCloseSize},
      {-(kHeaderHeight - kCloseSize) / 2, 0}, look::kPaper.WithAlpha(0.25f));
  MakeIcon(close.gameObject(), look, "close", kCloseSize * 0.7f);

  // The scroll view fills the rest of the screen; its invisible image lets drags start between cards.
  GameObject& view = MakeStretched(safe, "ScrollView");
  auto& viewRect = *view.GetComponent<RectTransform>();
  const float top = kHeaderTop + kHeaderHeight;
  viewRect.sizeDelta = {0, -top};
  viewRect.anchoredPosition = {0, -top / 2};
  view.AddComponent<UIImageElement>().color = look::kPaper.WithAlpha(0);
  view.AddComponent<RectClip>();
  auto& scroll = view.AddComponent<ScrollRect>();
  GameObject& content = view.CreateChild("Content");
  auto& contentRect = content.AddComponent<RectTransform>();
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  contentRect.pivot = {0.5f, 1};
  contentRect.sizeDelta = {0, kGridTop + kGridBottom};
  content.AddComponent<PencilGrid>();
  scroll.content = &contentRect;
  scroll.viewport = &viewRect;

  auto& window = object.AddComponent<PencilGalleryWindow>();
  window.itemTemplate = [look](GameObject& item) { BuildPencilItem(item, look); };
  window.contentTransform = &contentRect;
  window.scrollView = &scroll;
  window.CloseButtons = {&close};
  window.showDuration = kShowSeconds;
  window.hideDuration = kHideSeconds;
}

SkinsButton& BuildSkinsButton(GameObject& parent, const UiLook& look, Vec2 anchor, Vec2 size, Vec2 position) {
  GameObject& object = MakeRect(parent, "SkinsButton", anchor, size, position);
  AddDisc(object, look, size.x, look::kAccent);
  object.AddComponent<Button>();
  object.AddComponent<CanvasGroup>();
  auto& button = object.AddComponent<SkinsButton>();
  MakeIcon(object, look, "pencils", size.x * kSkinsIconShare);
  const float markSize = size.x * kSkinsMarkShare;
  button.newState = &MakeNewMark(object, look, markSize, {1, 1}, {markSize * 0.2f, markSize * 0.2f});
  return button;
}

}  // namespace pb
