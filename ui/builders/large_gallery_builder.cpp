/*
 * Builds the object tree of the picture gallery and wires its widgets into the components that run
 * it. The gallery window keeps a template function that turns an empty object into a card; a grid
 * component on the scroll content then places whatever cards are there. A card stacks one group
 * per state over its icon and hands those groups to its item component, which decides what shows.
 * The completed-picture window is a child of the gallery and is registered with it.
 */
#include "ui/builders/large_gallery_builder.h"

#include <memory>
#include <string>

#include "platform/animation/animation.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_clip.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/close_button_controller.h"
#include "ui/large_completed_image_window.h"
#include "ui/large_level_item_ui.h"
#include "ui/large_levels_gallery_window.h"
#include "ui/new_state_component.h"

namespace pb {
namespace {

using namespace large_gallery_layout;

// Lays the cards under the scroll content out in two columns from the top, and makes the content as tall
// as its rows.
class TwoColumnGrid final : public Component {
 public:
  // Laying out again on each update lets cards that are added, removed or switched off later fall
  // into place without a call from outside.
  void Update() override { Arrange(); }
  // Only active children with a rect advance the index, so a switched-off card leaves no hole.
  // Cards 0 and 1 fill row 0, cards 2 and 3 row 1.
  void Arrange() {
    int index = 0;
    for (const auto& child : gameObject().children()) {
      auto* rect = child->GetComponent<RectTransform>();
      if (rect == nullptr || !child->activeSelf()) continue;
      const float column = index % 2 == 0 ? -1.0f : 1.0f;
      const auto row = static_cast<float>(index / 2);
      // Centred pivots: a card scrolled to the middle of the screen is centred there.
      rect->SetFixed({0.5f, 1}, {kCardWidth, kCardHeight});
      rect->pivot = {0.5f, 0.5f};
      // With cards of 470 by 560 and a gap of 40, the column centres lie 255 left and right of the
      // middle, which leaves 40 between the cards. Row 0 is centred at -320 and row 1 at -920, one
      // step of 600 lower.
      rect->anchoredPosition = {column * (kCardWidth + kCardGap) / 2,
                                -kCardGap - kCardHeight / 2 - row * (kCardHeight + kCardGap)};
      ++index;
    }
    // Rounds up, so an odd last card still gets a full row: three cards make 2 rows and a height
    // of 40 + 2 * 600 = 1240. With no cards only the top gap of 40 remains.
    const auto rows = static_cast<float>((index + 1) / 2);
    gameObject().GetComponent<RectTransform>()->sizeDelta.y = kCardGap + rows * (kCardHeight + kCardGap);
  }
};

// The scale rises from 1 to 1.18 at 0.6 seconds and is back at 1 at 1.2, so the loop restarts
// without a jump.
AnimationClip PulseClip() {
  AnimationClip clip("Pulse", WrapMode::loop);
  const auto scale = AnimationCurve::EaseInOut({{0, 1}, {kPulseSeconds / 2, 1.18f}, {kPulseSeconds, 1}});
  clip.SetCurve("localScale.x", scale);
  clip.SetCurve("localScale.y", scale);
  return clip;
}

// A look of the card: a group of objects over the card, inactive until the item shows it.
GameObject& MakeLook(GameObject& card, const char* name) {
  GameObject& state = MakeStretched(card, name);
  state.SetActive(false);
  return state;
}

// The small round badge at the card's lower edge, carrying an icon.
GameObject& MakeBadge(GameObject& parent, const UiLook& look, const char* icon, Color color) {
  GameObject& badge =
      MakeRect(parent, std::string(icon) + "Badge", {0.5f, 0}, {kStateIconSize, kStateIconSize}, {0, 22});
  AddDisc(badge, look, kStateIconSize, color);
  MakeIcon(badge, look, icon, kStateIconSize * 0.62f);
  return badge;
}

void BuildNewMark(GameObject& card, const UiLook& look, LargeLevelItemUI& item) {
  GameObject& mark = MakeRect(card, "NewState", {1, 1}, {kBadgeSize, kBadgeSize}, {-18, -18});
  AddDisc(mark, look, kBadgeSize, look::kAccent);
  MakeIcon(mark, look, "sparkles", kBadgeSize * 0.66f);
  auto& animation = mark.AddComponent<Animation>();
  // The clip's curves address the scale by name, so the transform has to be bound to this
  // animation for them to move the mark.
  BindTransform(animation.bindings(), mark.transform());
  animation.AddClip(PulseClip());
  auto& pulse = mark.AddComponent<NewStateComponent>();
  pulse.Animm = &animation;
  // Must equal the name PulseClip gives its clip, since the clip is referred to by name.
  pulse.clipName = "Pulse";
  mark.SetActive(false);
  item.newState = &mark;
}

void BuildLockedLook(GameObject& card, const UiLook& look, LargeLevelItemUI& item) {
  GameObject& locked = MakeLook(card, "LockState");
  // Same size, anchor and offset as the card's icon, so the translucent paper covers exactly the
  // picture and not the rest of the card.
  GameObject& dim = MakeRect(locked, "Dim", {0.5f, 1}, {kIconSize, kIconSize}, {0, -20});
  AddRoundedImage(dim, look, look::kPaper.WithAlpha(0.6f));
  MakeIcon(dim, look, "lock", kStateIconSize * 1.3f, {0, 30});
  GameObject& number = MakeRect(locked, "OpenLevel", {0.5f, 0}, {kCardWidth - 60, 100}, {0, 10});
  // Left empty here; the item gets the pointer because the level to show differs from card to
  // card.
  item.openLevelText = &AddLabel(number, look, "", 64, look.style.headerMat, true);
  item.lockState = &locked;
}

// Needs the gallery already made, because it ends by storing the new window's pointer there.
void BuildCompletedImageWindow(GameObject& root, const UiLook& look, LargeLevelsGalleryWindow& gallery) {
  GameObject& object = MakeStretched(root, "CompletedImageWindow");
  AddHiddenGroup(object);
  // A tap anywhere on the dim hides the window, as the close button does.
  auto& dim = MakeButton<CloseButtonController>(object, "Dim", look, {0.5f, 0.5f}, {}, {}, look::kDim);
  // The button is made with an empty size, so this stretch is what gives it the whole window to
  // catch taps on.
  dim.gameObject().GetComponent<RectTransform>()->SetStretch();
  dim.dontScaleWhilePressed = true;
  // The frame is 1000 wide around a picture of 960, which leaves a paper rim of 20 on each side.
  // It is made after the dim and so lies over it.
  GameObject& frame =
      MakeRect(object, "Frame", {0.5f, 0.5f}, {kCompletedImageSize + 40, kCompletedImageSize + 40});
  AddRoundedImage(frame, look, look::kPaper);
  GameObject& picture = MakeRect(frame, "Picture", {0.5f, 0.5f}, {kCompletedImageSize, kCompletedImageSize});
  auto& close =
      MakeButton<CloseButtonController>(frame, "CloseButton", look, {1, 1}, {kCloseSize, kCloseSize},
                                        {kCloseSize / 3, kCloseSize / 3}, look::kAccent);
  MakeIcon(close.gameObject(), look, "close", kCloseSize * 0.6f);

  auto& window = object.AddComponent<LargeCompletedImageWindow>();
  window.currentCompletedImage = &picture.AddComponent<RawImage>();
  window.showDuration = kFadeSeconds;
  window.hideDuration = kFadeSeconds;
  window.CloseButtons = {&dim, &close};
  gallery.completedImageWindow = &window;
}

}  // namespace

// The order of the children is their stacking order: the icon comes first, the state groups cover
// it, and the new mark is made last to stay on top.
void BuildLargeLevelItem(GameObject& object, const UiLook& look) {
  object.AddComponent<RectTransform>().SetFixed({0.5f, 1}, {kCardWidth, kCardHeight});
  AddRoundedImage(object, look, look::kRow);
  object.AddComponent<Button>();
  object.AddComponent<CanvasGroup>();
  auto& item = object.AddComponent<LargeLevelItemUI>();

  GameObject& icon = MakeRect(object, "Icon", {0.5f, 1}, {kIconSize, kIconSize}, {0, -20});
  item.levelsIcons = {&icon.AddComponent<RawImage>()};

  BuildLockedLook(object, look, item);
  GameObject& reward = MakeLook(object, "OpenedRewardState");
  GameObject& rewardBadge = MakeBadge(reward, look, "video_ad", look::kAccent);
  item.openedRewardState = &reward;
  GameObject& free = MakeLook(object, "OpenedNotRewardState");
  MakeBadge(free, look, "play", look::kAccent);
  item.openedNotRewardState = &free;
  GameObject& completed = MakeLook(object, "CompletedState");
  MakeBadge(completed, look, "check", look::kAccent);
  // Measured from the card's middle, this is 165 to the left and 210 up: the upper left corner,
  // clear of the new mark at the upper right.
  MakeIcon(completed, look, "crown", kBadgeSize, {-kCardWidth / 2 + 70, kCardHeight / 2 - 70});
  item.completedState = &completed;

  // The advertisement's request takes the reward badge's place; the level's loading covers the icon.
  GameObject& requesting = MakeBadge(reward, look, "loading", look::kInk);
  // A child of the reward group, so it can be seen only while that group is active as well; it
  // starts off so that the two badges don't overlap.
  requesting.SetActive(false);
  item.onStateObjects = {&rewardBadge};
  item.loadingStateObjects = {&requesting};
  GameObject& loading = MakeLook(object, "AssetLoadingState");
  GameObject& cover = MakeRect(loading, "Cover", {0.5f, 1}, {kIconSize, kIconSize}, {0, -20});
  AddRoundedImage(cover, look, look::kDim);
  MakeIcon(cover, look, "loading", kStateIconSize * 1.4f);
  item.assetLoadingState = &loading;

  BuildNewMark(object, look, item);
}

LargeLevelsGalleryWindow& BuildLargeGallery(GameObject& root, const UiLook& look) {
  GameObject& object = MakeStretched(root, "LargeLevelsGallery");
  AddHiddenGroup(object);
  object.AddComponent<UIImageElement>().color = look::kPaper;

  GameObject& viewport = MakeStretched(object, "ScrollView");
  // Taking 220 off the stretched height and moving the rect down by 110 lowers its top edge by the
  // header's height and keeps its bottom edge on the window's.
  viewport.GetComponent<RectTransform>()->sizeDelta.y = -kHeaderHeight;
  viewport.GetComponent<RectTransform>()->anchoredPosition.y = -kHeaderHeight / 2;
  viewport.AddComponent<RectClip>();
  // The height of 0 is a placeholder that the grid overwrites. The width of 1060 holds two cards
  // and three gaps: one at each side and one between.
  GameObject& content = MakeRect(viewport, "Content", {0.5f, 1}, {2 * kCardWidth + 3 * kCardGap, 0});
  content.AddComponent<TwoColumnGrid>();
  auto& scroll = viewport.AddComponent<ScrollRect>();
  scroll.content = content.GetComponent<RectTransform>();

  GameObject& header = MakeRect(object, "Header", {0.5f, 1}, {0, kHeaderHeight});
  // Anchored to both upper corners, the header's width of 0 means no difference from the parent,
  // so it spans any screen width.
  header.GetComponent<RectTransform>()->anchorMin = {0, 1};
  header.GetComponent<RectTransform>()->anchorMax = {1, 1};
  AddRoundedImage(header, look, look::kAccent);
  GameObject& title = MakeRect(header, "Title", {0.5f, 0.5f}, {600, kHeaderHeight - 60});
  AddLocalizedLabel(title, look, "gallery", 90, TextType::Header, true);
  auto& close =
      MakeButton<CloseButtonController>(header, "CloseButton", look, {1, 0.5f}, {kCloseSize, kCloseSize},
                                        {-40 - kCloseSize / 2, 0}, look::kPaper.WithAlpha(0.25f));
  MakeIcon(close.gameObject(), look, "close", kCloseSize * 0.6f);

  auto& gallery = object.AddComponent<LargeLevelsGalleryWindow>();
  // Cards are made after this function has returned, so the template owns a copy of the look
  // instead of holding the caller's reference. Copies of the function share that one look.
  gallery.itemTemplate = [cardLook = std::make_shared<UiLook>(look)](GameObject& card) {
    BuildLargeLevelItem(card, *cardLook);
  };
  gallery.contentTransform = content.GetComponent<RectTransform>();
  gallery.scrollView = &scroll;
  gallery.showDuration = kFadeSeconds;
  gallery.hideDuration = kFadeSeconds;
  gallery.CloseButtons = {&close};
  // Made last so that it lies over both the cards and the header.
  BuildCompletedImageWindow(object, look, gallery);
  return gallery;
}

}  // namespace pb
