/*
 * Builds three hidden full-screen overlays under one canvas object: a veil that stops play, and
 * two pop-ups that share one builder and differ in their name, texts and icon. Each has a
 * stretched root with a hidden group, its pictures and labels below that, and a window component
 * on the root which is given its timings and, for a pop-up, its buttons. The code here creates
 * objects and wires pointers; it shows nothing itself. A last object carries the component that
 * knows both pop-ups, and the returned struct hands out plain pointers that own nothing.
 */
#include "ui/builders/connection_windows_builder.h"

#include <string>
#include <utility>

#include "platform/animation/animation.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/block_no_connection_window.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/close_button_controller.h"
#include "ui/connection_pop_up.h"
#include "ui/connection_windows.h"

namespace pb {
namespace {

using namespace connection_windows_layout;

constexpr float kTextWidth = 760;
constexpr float kBannerWidth = 960;

// `name` names the object in the tree, `title` and `message` are keys for localised labels, and
// `icon` picks a picture from the look. One string may serve as both key and icon, as
// "no_internet" does, because the two go through separate lookups.
struct PopUpTexts {
  const char* name;
  const char* title;
  const char* message;
  const char* icon;
};

TextLabel& AddWrappedText(GameObject& object, const UiLook& look, const char* key, float size) {
  TextLabel& label = AddLocalizedLabel(object, look, key, size, TextType::Description, true);
  label.SetWrapping(true);
  return label;
}

// A full-screen veil that takes every press, so the game beneath cannot be played while offline.
BlockNoConnectionWindow& BuildBlockWindow(GameObject& parent, const UiLook& look) {
  GameObject& root = MakeStretched(parent, "BlockNoConnectionWindow");
  AddHiddenGroup(root);
  auto& veil = MakeStretched(root, "Veil").AddComponent<UIImageElement>();
  veil.color = look::kPaper;
  veil.raycastTarget = true;
  // Measured from the centre, the 300-unit icon spans 70 to 370, the banner -105 to 65 and the
  // message -340 to -120. The gaps are only 5 and 15 units, so a change to one height or offset
  // must take its neighbours into account.
  GameObject& content = MakeRect(root, "Content", {0.5f, 0.5f}, {kBannerWidth, 900});
  MakeIcon(content, look, "no_internet", kIconSize, {0, 220});
  // One line, even in the longest languages.
  GameObject& banner = MakeRect(content, "TitleBanner", {0.5f, 0.5f}, {kBannerWidth, 170}, {0, -20});
  AddRoundedImage(banner, look, look::kAccent);
  AddLocalizedLabel(MakeStretched(banner, "Title", 30), look, "connection_block_title", 52, TextType::Header,
                    true);
  AddWrappedText(MakeRect(content, "Message", {0.5f, 0.5f}, {kTextWidth, 220}, {0, -230}), look,
                 "connection_block_text", 52);
  auto& window = root.AddComponent<BlockNoConnectionWindow>();
  window.showDuration = kFadeSeconds;
  window.hideDuration = kFadeSeconds;
  return window;
}

ConnectionPopUp& BuildPopUp(GameObject& parent, const UiLook& look, const PopUpTexts& texts) {
  GameObject& root = MakeStretched(parent, texts.name);
  AddHiddenGroup(root);
  // Added before the panel, so that it draws behind it.
  MakeStretched(root, "Dim").AddComponent<UIImageElement>().color = look::kDim;

  GameObject& panel = MakeRect(root, "Panel", {0.5f, 0.5f}, {kPanelWidth, kPanelHeight});
  AddRoundedImage(panel, look, look::kPaper);
  GameObject& header = MakeRect(panel, "Header", {0.5f, 1}, {kPanelWidth, kHeaderHeight});
  AddRoundedImage(header, look, look::kAccent);
  // Clear of the close button on both sides, so that the title stays centred.
  const Vec2 titleSize{kPanelWidth - 2 * (kCloseSize + 24), kHeaderHeight - 48};
  AddLocalizedLabel(MakeRect(header, "Title", {0.5f, 0.5f}, titleSize), look, texts.title, 60,
                    TextType::Header, true);
  auto& close =
      MakeButton<CloseButtonController>(header, "CloseButton", look, {1, 1}, {kCloseSize, kCloseSize},
                                        {-34, -34}, look::kPaper.WithAlpha(0.25f));
  MakeIcon(close.gameObject(), look, "close", kCloseSize * 0.7f);

  // The header's lower edge is 240 above the panel's centre (880 / 2 - 200). The icon fills 0 to
  // 220 beneath it and the message -10 to -210.
  MakeIcon(panel, look, texts.icon, 220, {0, 110});
  AddWrappedText(MakeRect(panel, "Message", {0.5f, 0.5f}, {kTextWidth, 200}, {0, -110}), look, texts.message,
                 54);
  auto& ok = MakeButton<ButtonController>(panel, "OkButton", look, {0.5f, 0},
                                          {kOkWidth, look::kMinTouch + 18}, {0, 60}, look::kAccent);
  AddLocalizedLabel(MakeStretched(ok.gameObject(), "Label", 12), look, "ok", 64, TextType::Header, true);

  auto& popUp = root.AddComponent<ConnectionPopUp>();
  // The pop scales the panel's transform and not the root's, so the dim keeps covering the whole
  // screen while the panel grows.
  AddOpeningPop(popUp, root, panel.transform(), kPanelPop);
  popUp.hideDuration = kFadeSeconds;
  popUp.CloseButtons = {&close};
  popUp.okButton = &ok;
  return popUp;
}

}  // namespace

ConnectionWindowsParts BuildConnectionWindows(GameObject& canvasRoot, const UiLook& look) {
  ConnectionWindowsParts parts;
  parts.block = &BuildBlockWindow(canvasRoot, look);
  parts.noConnection =
      &BuildPopUp(canvasRoot, look, {"NoConnectionPopUp", "no_internet_title", "no_internet", "no_internet"});
  parts.badConnection = &BuildPopUp(
      canvasRoot, look, {"BadConnectionPopUp", "bad_connection_title", "bad_connection", "video_ad"});
  // After the pop-ups, so that they are created when it hides them.
  parts.popUps = &MakeStretched(canvasRoot, "ConnectionWindows").AddComponent<ConnectionWindows>();
  parts.popUps->noConnectionWindow = parts.noConnection;
  parts.popUps->badConnectionWindow = parts.badConnection;
  return parts;
}

}  // namespace pb
