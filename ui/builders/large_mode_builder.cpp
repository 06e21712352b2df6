/*
 * Builds the large mode's windows on one canvas and wires each window component to the buttons,
 * images and groups it drives. The exit overlay, the banner and the final window share one safe
 * area, while the new-picture window hangs on the root with a safe area of its own. Each window
 * has its own canvas group, hidden at build time, so they can be shown independently. Widgets are
 * made first and the window component last, once there are pointers to give it.
 */
#include "ui/builders/large_mode_builder.h"

#include <string>
#include <string_view>

#include "platform/animation/animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "ui/builders/final_window_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/button_controller.h"
#include "ui/completed_window.h"
#include "ui/exit_large_mode_button.h"
#include "ui/large_mode_final_window.h"
#include "ui/large_mode_ui.h"
#include "ui/new_large_coloring_window.h"

namespace pb {
namespace {

using namespace large_mode_layout;
namespace final_layout = final_window_layout;

constexpr float kTitleFontSize = 84;
constexpr float kStartFontSize = 80;
constexpr float kSkipFontSize = 60;
constexpr float kLoadingFontSize = 52;
constexpr float kLoadingHeight = 120;
constexpr float kBannerFontSize = 76;
constexpr float kExitFontSize = 88;
// How far the shadow sits below the card; both have the same size, so this is also the strip that
// shows under the card's lower edge.
constexpr float kShadowDrop = 14;
constexpr float kPreviewFrame = 16;  // the paper-coloured rim around the preview
constexpr float kSparkleSize = 96;

// The completed banner pops up like the classic one.
// The icon at the left end of the button (when the look has it), the label after it.
void AddIconAndLabel(GameObject& button, const UiLook& look, Vec2 size, std::string_view icon,
                     std::string_view textKey, TextType type, float fontSize) {
  // Without an icon the label keeps the same spacing at both ends and so stays centred on the
  // button.
  float labelLeft = look::kSpacing;
  if (look.Icon(icon)) {
    // The icon is centred in a square as wide as the button is high, and the label starts where
    // that square ends. On the 700 by 200 start button the icon is 120 wide, its centre 250 left
    // of the middle, and the label begins 200 from the left edge.
    MakeIcon(button, look, icon, size.y * 0.6f, {-size.x / 2 + size.y / 2, 0});
    labelLeft = size.y;
  }
  GameObject& label =
      MakeRect(button, "Label", {0, 0.5f}, {size.x - labelLeft - look::kSpacing, size.y}, {labelLeft, 0});
  AddLocalizedLabel(label, look, textKey, fontSize, type, true);
}

// A round button with the way-back arrow (or the home icon, or the word when the look has neither).
ExitLargeModeButton& BuildRoundExitButton(GameObject& parent, const UiLook& look) {
  GameObject& object =
      MakeRect(parent, "ExitLargeModeButton", {0, 1}, {kExitSize, kExitSize}, {kExitLeft, -kExitTop});
  AddDisc(object, look, kExitSize, look::kAccent);
  object.AddComponent<Button>();
  object.AddComponent<CanvasGroup>();
  if (look.Icon("back"))
    MakeIcon(object, look, "back", kExitSize * 0.68f);
  else if (look.Icon("home"))
    MakeIcon(object, look, "home", kExitSize * 0.68f);
  else
    AddLocalizedLabel(MakeStretched(object, "Label", 16), look, "back", 40, TextType::Header, true);
  return object.AddComponent<ExitLargeModeButton>();
}

// Only the exit button: every other touch goes through to the picture.
void BuildOverlay(GameObject& safe, const UiLook& look) {
  // The stretched object has a canvas group but no image, so it adds no touch target of its own
  // beside the button.
  GameObject& object = MakeStretched(safe, "LargeModeUI");
  HideGroup(object.AddComponent<CanvasGroup>());
  BuildRoundExitButton(object, look);
  auto& window = object.AddComponent<LargeModeUI>();
  window.showDuration = kShowSeconds;
  window.hideDuration = kHideSeconds;
}

// The banner of a won picture: a trophy and the words, popping up.
CompletedWindow& BuildBanner(GameObject& safe, const UiLook& look) {
  const Vec2 size{final_layout::kBannerWidth, final_layout::kBannerHeight};
  GameObject& banner =
      MakeRect(safe, "LargeCompletedWindow", {0.5f, 1}, size, {0, -final_layout::kBannerTop});
  HideGroup(banner.AddComponent<CanvasGroup>());
  // The banner is only for looking at; its image must not catch touches meant for what lies
  // beneath.
  AddRoundedImage(banner, look, look::kAccent).raycastTarget = false;
  AddIconAndLabel(banner, look, size, "trophy", "picture_completed", TextType::Header, kBannerFontSize);
  auto& window = banner.AddComponent<CompletedWindow>();
  AddOpeningPop(window, banner, banner.transform(), final_layout::kBannerPop);
  // Only the hiding time is set here, as the opening is left to the pop: from 0.6 of the size,
  // past it to 1.08, in 0.3 seconds.
  window.hideDuration = kHideSeconds;
  return window;
}

void BuildFinalWindow(GameObject& safe, const UiLook& look) {
  // The banner is a sibling of the final window, not its child, so the window's canvas group does
  // not fade it; the window reaches it through the pointer stored below.
  CompletedWindow& banner = BuildBanner(safe, look);
  GameObject& object = MakeStretched(safe, "LargeModeFinalWindow");
  HideGroup(object.AddComponent<CanvasGroup>());
  // Takes the size and place of the classic next-level button, so changing that layout moves this
  // button too.
  const Vec2 size{final_layout::kNextWidth, final_layout::kNextHeight};
  auto& exit = MakeButton<ExitLargeModeButton>(object, "ExitLargeModeButton", look, {0.5f, 0}, size,
                                               {0, final_layout::kNextBottom}, look::kAccent);
  AddIconAndLabel(exit.gameObject(), look, size, "gallery", "gallery", TextType::Header, kExitFontSize);
  auto& window = object.AddComponent<LargeModeFinalWindow>();
  window.completedWindow = &banner;
  window.exitLargeModeButton = &exit;
  window.showDuration = final_layout::kShowSeconds;
  window.hideDuration = final_layout::kHideSeconds;
}

// A light pill over the foot of the preview while the picture loads; inactive until then.
GameObject& BuildLoadingLook(GameObject& preview, const UiLook& look) {
  // Leaves the same spacing at the left, the right and the foot of the preview.
  const Vec2 size{kPreviewSize - 2 * look::kSpacing, kLoadingHeight};
  GameObject& object = MakeRect(preview, "AssetLoadingState", {0.5f, 0}, size, {0, look::kSpacing});
  AddDisc(object, look, kLoadingHeight, look::kPaper.WithAlpha(0.92f)).raycastTarget = false;
  AddIconAndLabel(object, look, size, "loading", "loading", TextType::Description, kLoadingFontSize);
  object.SetActive(false);
  return object;
}

void BuildNewPictureWindow(GameObject& root, const UiLook& look) {
  GameObject& object = MakeStretched(root, "NewLargeColoringWindow");
  HideGroup(object.AddComponent<CanvasGroup>());
  // The dim covers the whole screen and takes every touch off the game beneath.
  object.AddComponent<UIImageElement>().color = look::kDim;

  // The safe area is a child of the dimmed object, so the card keeps clear of the screen's
  // cut-outs while the dim does not shrink with it.
  GameObject& safe = MakeStretched(object, "SafeArea");
  safe.AddComponent<SafeArea>();
  // Made before the card so that it lies behind it.
  GameObject& shadow = MakeRect(safe, "Shadow", {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, -kShadowDrop});
  AddRoundedImage(shadow, look, look::kDim.WithAlpha(0.18f)).raycastTarget = false;
  GameObject& card = MakeRect(safe, "Card", {0.5f, 0.5f}, {kCardWidth, kCardHeight});
  // With the card and shadow not taking touches, a press beside the buttons lands on the dim
  // behind them and goes no further.
  AddRoundedImage(card, look, look::kPaper).raycastTarget = false;

  // Keeps room on both sides for the edge, a sparkle and the spacing, so that the centred title
  // cannot run under the sparkles.
  const float titleWidth = kCardWidth - 2 * (look::kEdge + kSparkleSize + look::kSpacing);
  GameObject& title = MakeRect(card, "Title", {0.5f, 0.5f}, {titleWidth, kTitleHeight}, {0, kTitleY});
  AddLocalizedLabel(title, look, "new_picture", kTitleFontSize, TextType::Header, true);
  const float sparkleX = kCardWidth / 2 - look::kEdge - kSparkleSize / 2;
  MakeIcon(card, look, "sparkles", kSparkleSize, {-sparkleX, kTitleY});
  MakeIcon(card, look, "sparkles", kSparkleSize, {sparkleX, kTitleY});

  // The frame is 732 wide and the preview 700 at the same centre. The frame is made first, so 16
  // of it shows on each side.
  const float framed = kPreviewSize + 2 * kPreviewFrame;
  GameObject& frame = MakeRect(card, "PreviewFrame", {0.5f, 0.5f}, {framed, framed}, {0, kPreviewY});
  AddRoundedImage(frame, look, look::kRow).raycastTarget = false;
  GameObject& preview = MakeRect(card, "Preview", {0.5f, 0.5f}, {kPreviewSize, kPreviewSize}, {0, kPreviewY});
  auto& previewImage = preview.AddComponent<RawImage>();
  previewImage.raycastTarget = false;
  // A child of the preview, so it moves with the picture it covers.
  GameObject& loading = BuildLoadingLook(preview, look);

  // The card reaches 700 up and down from its middle. The title spans 525 to 655, the frame -246
  // to 486, this button -500 to -300 and the skip button -665 to -535; a change to one height or
  // centre has to keep these ranges apart.
  const Vec2 startSize{kStartWidth, kStartHeight};
  auto& start = MakeButton<ButtonController>(card, "StartColoringButton", look, {0.5f, 0.5f}, startSize,
                                             {0, kStartY}, look::kAccent);
  AddIconAndLabel(start.gameObject(), look, startSize, "play", "start_coloring", TextType::Header,
                  kStartFontSize);
  const Vec2 skipSize{kSkipWidth, kSkipHeight};
  auto& skip =
      MakeButton<ButtonController>(card, "SkipButton", look, {0.5f, 0.5f}, skipSize, {0, kSkipY}, look::kRow);
  AddLocalizedLabel(MakeStretched(skip.gameObject(), "Label", look::kSpacing / 2), look, "skip",
                    kSkipFontSize, TextType::Description, true);

  // Sits on the same object as the dim and the canvas group, so dim and card appear and vanish
  // together.
  auto& window = object.AddComponent<NewLargeColoringWindow>();
  window.startColoring = &start;
  window.skip = &skip;
  window.currentPreview = &previewImage;
  window.assetLoadingState = &loading;
  window.showDuration = kShowSeconds;
  window.hideDuration = kHideSeconds;
}

}  // namespace

// The final window is built after the overlay and so lies over the small exit button, though both
// share the safe area.
void BuildLargeModeWindows(GameObject& root, const UiLook& look) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  GameObject& safe = MakeStretched(root, "SafeArea");
  safe.AddComponent<SafeArea>();
  BuildOverlay(safe, look);
  BuildFinalWindow(safe, look);
  BuildNewPictureWindow(root, look);  // over everything, its dim to the screen's edges
}

}  // namespace pb
