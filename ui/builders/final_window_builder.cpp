/*
 * Builds the canvas shown when a level ends: one banner of pictures and three alternative final
 * windows, all inside the safe area. The banner comes first because each window builder takes a
 * reference to it, so the three share a single banner. It is a sibling of the windows with its own
 * hidden group, and a window's group therefore does not cover it. A component on the root receives
 * pointers to the three windows.
 */
#include "ui/builders/final_window_builder.h"

#include <string>
#include <string_view>

#include "platform/animation/animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "ui/builders/match_final_window_builder.h"
#include "ui/builders/pencil_final_window_builder.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/classic_final_window.h"
#include "ui/completed_window.h"
#include "ui/final_pencil_progress_window.h"
#include "ui/final_window_choose.h"
#include "ui/match_final_window.h"
#include "ui/next_level_button_controller.h"
#include "ui/restart_button_controller.h"

namespace pb {
namespace {

using namespace final_window_layout;

// The icon at the left end of a button, the label after it.
void AddIconAndLabel(GameObject& button, const UiLook& look, Vec2 size, std::string_view icon,
                     std::string_view textKey, TextType type, float fontSize) {
  // The icon is centred in a square as wide as the button is high, and the label begins where that
  // square ends. A button of 600 by 200 would get a 120-unit icon centred at -200 and a label
  // starting 200 from the left edge.
  const float iconSize = size.y * 0.6f;
  MakeIcon(button, look, icon, iconSize, {-size.x / 2 + size.y / 2, 0});
  const float labelLeft = size.y;
  GameObject& label =
      MakeRect(button, "Label", {0, 0.5f}, {size.x - labelLeft - look::kSpacing, size.y}, {labelLeft, 0});
  AddLocalizedLabel(label, look, textKey, fontSize, type, true);
}

CompletedWindow& BuildBanner(GameObject& safe, const UiLook& look) {
  GameObject& banner =
      MakeRect(safe, "CompletedWindow", {0.5f, 1}, {kBannerWidth, kBannerHeight}, {0, -kBannerTop});
  HideGroup(banner.AddComponent<CanvasGroup>());
  AddRoundedImage(banner, look, look::kAccent).raycastTarget = false;
  // Pictures only: the ribbon over the picture already says the word.
  const float rowWidth = kTrophySize + kStarCount * (look::kSpacing + kStarSize);
  // The row of trophy and stars is centred on the banner. If the trophy were 100, the spacing 20
  // and there were three stars of 60, the row would be 340 wide, with the trophy at -120 and the
  // stars at -20, 60 and 140, ending at 170.
  const float trophyX = -rowWidth / 2 + kTrophySize / 2;
  MakeIcon(banner, look, "trophy", kTrophySize, {trophyX, 0});
  const float firstStarX = trophyX + kTrophySize / 2 + look::kSpacing + kStarSize / 2;
  for (int star = 0; star < kStarCount; ++star)
    MakeIcon(banner, look, "star", kStarSize,
             {firstStarX + static_cast<float>(star) * (kStarSize + look::kSpacing), 0});
  auto& window = banner.AddComponent<CompletedWindow>();
  AddOpeningPop(window, banner, banner.transform(), kBannerPop);
  window.hideDuration = kHideSeconds;
  return window;
}

// The plainest of the three windows: the two buttons and the shared banner. The banner is passed
// in and only pointed to, so it has to live as long as the window.
ClassicFinalWindow& BuildClassicFinalWindow(GameObject& safe, const UiLook& look, CompletedWindow& banner) {
  GameObject& object = MakeStretched(safe, "ClassicFinalWindow");
  HideGroup(object.AddComponent<CanvasGroup>());
  const FinalButtons buttons = AddFinalButtons(object, look);
  auto& window = object.AddComponent<ClassicFinalWindow>();
  window._nextLevelButton = buttons.next;
  window._restartButton = buttons.restart;
  window._completedWindow = &banner;
  window.showDuration = kShowSeconds;
  window.hideDuration = kHideSeconds;
  return window;
}

}  // namespace

// Adds the next and restart buttons as children of `window`, both anchored to its bottom centre,
// so the window should span the area they are meant to sit in. The caller must store the returned
// pointers in its own window component, as nothing is wired here.
FinalButtons AddFinalButtons(GameObject& window, const UiLook& look) {
  auto& next = MakeButton<NextLevelButtonController>(
      window, "NextLevelButton", look, {0.5f, 0}, {kNextWidth, kNextHeight}, {0, kNextBottom}, look::kAccent);
  AddIconAndLabel(next.gameObject(), look, {kNextWidth, kNextHeight}, "next", "next", TextType::Header, 88);
  auto& restart =
      MakeButton<RestartButtonController>(window, "RestartButton", look, {0.5f, 0},
                                          {kRestartWidth, kRestartHeight}, {0, kRestartBottom}, look::kRow);
  AddIconAndLabel(restart.gameObject(), look, {kRestartWidth, kRestartHeight}, "restart", "restart",
                  TextType::Description, 60);
  return {&next, &restart};
}

// Adds the RectTransform and the Canvas itself, so `root` must come without them. The canvas keeps
// its default sorting order.
FinalWindowChoose& BuildFinalWindows(GameObject& root, const UiLook& look) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  GameObject& safe = MakeStretched(root, "SafeArea");
  safe.AddComponent<SafeArea>();
  CompletedWindow& banner = BuildBanner(safe, look);
  auto& choose = root.AddComponent<FinalWindowChoose>();
  choose.defaultFinalWindow = &BuildClassicFinalWindow(safe, look, banner);
  choose.finalWindowWithMatchCard = &BuildMatchFinalWindow(safe, look, banner);
  choose.finalPencilWindow = &BuildFinalPencilWindow(safe, look, banner);
  return choose;
}

}  // namespace pb
