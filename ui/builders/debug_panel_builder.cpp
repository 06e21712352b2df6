/*
 * Builds a debug menu on its own canvas and wires its parts to the components that drive them. One
 * controller on the safe area gets the menu, its close button and the level controls, while the
 * pencil row carries its own stepper with its arrows and picture. Small helpers make the buttons,
 * titles and rows, and the last function stacks them from the top down at offsets that each follow
 * from the one before. The wiring is finished during building, and the menu is switched off as the
 * final step.
 */
#include "ui/builders/debug_panel_builder.h"

#include <string>
#include <string_view>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/debug_pencil_slider.h"
#include "ui/debug_ui_controller.h"
#include "ui/qiro/slider_controller.h"

namespace pb {
namespace {

using namespace debug_panel_layout;

// A square engine button with an icon; the panel's buttons need nothing of the game's button framework.
Button& MakeIconButton(GameObject& parent, std::string name, const UiLook& look, std::string_view icon,
                       float size, Vec2 anchor, Vec2 position, Color color) {
  GameObject& object = MakeRect(parent, std::move(name), anchor, {size, size}, position);
  AddRoundedImage(object, look, color);
  MakeIcon(object, look, icon, size * 0.62f);
  return object.AddComponent<Button>();
}

// `top` is the distance down from the menu's upper edge, negated because y grows upwards in the
// layout. The box is 880 wide (960 less two paddings of 40), and the text starts at its left edge
// instead of being centred.
void MakeTitle(GameObject& menu, std::string name, const UiLook& look, std::string_view text, float top) {
  GameObject& title =
      MakeRect(menu, std::move(name), {0, 1}, {kPanelWidth - 2 * kPadding, kTitleHeight}, {kPadding, -top});
  AddLabel(title, look, text, 52, look.style.descMat, false);
}

// The slider fills the room between the step buttons; its visible track is shorter by a handle, so the
// handle's centre runs along the track and the handle stays inside the row at both ends.
Qiro_UI::SliderController& MakeLevelSlider(GameObject& row, const UiLook& look, float width,
                                           TextLabel*& numberLabel) {
  GameObject& object = MakeRect(row, "LevelSlider", {0.5f, 0.5f}, {width, kLevelRowHeight});
  // Transparent, so that a press anywhere in the slider's room reaches it.
  object.AddComponent<UIImageElement>().color = {0, 0, 0, 0};
  auto& controller = object.AddComponent<Qiro_UI::SliderController>();
  auto& slider = object.AddComponent<Slider>();
  // Set here: the menu is closed when the debug controller first reads the slider's range.
  controller.slider = &slider;
  // Levels are counted in whole steps, so the handle must not rest between two of them.
  slider.wholeNumbers = true;

  // For a slider 540 wide the track is 410, which leaves 65 at each end, half of the 130-unit
  // handle. The track follows the handle's size, so the two cannot drift apart.
  GameObject& track = MakeRect(object, "Track", {0.5f, 0.5f}, {width - kHandleSize, kTrackHeight});
  // The track, the fill and the handle's disc ignore presses, which leaves them to the transparent
  // image on the slider object.
  AddRoundedImage(track, look, look::kRow).raycastTarget = false;
  slider.track = track.GetComponent<RectTransform>();

  GameObject& fill = MakeStretched(track, "Fill");
  AddRoundedImage(fill, look, look::kAccent.WithAlpha(0.45f)).raycastTarget = false;
  slider.fillRect = fill.GetComponent<RectTransform>();

  // A child of the track, not of the slider object, so that its position is measured along the
  // shortened track.
  GameObject& handle = MakeRect(track, "Handle", {0, 0.5f}, {kHandleSize, kHandleSize});
  handle.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // centred on the value
  AddDisc(handle, look, kHandleSize, look::kAccent).raycastTarget = false;
  slider.handleRect = handle.GetComponent<RectTransform>();
  // The label is a child of the handle, so the number travels with it. Its pointer goes back to
  // the caller through the reference parameter, and "1" is just the starting text.
  numberLabel =
      &AddLabel(MakeStretched(handle, "LevelNumber", 12), look, "1", 52, look.style.headerMat, true);
  return controller;
}

DebugPencilSlider& MakePencilRow(GameObject& menu, const UiLook& look, float top) {
  GameObject& row =
      MakeRect(menu, "PencilRow", {0.5f, 1}, {kPanelWidth - 2 * kPadding, kPencilRowHeight}, {0, -top});
  auto& stepper = row.AddComponent<DebugPencilSlider>();
  stepper.leftButton =
      &MakeIconButton(row, "PreviousPencil", look, "back", kStepButtonSize, {0, 0.5f}, {}, look::kAccent);
  stepper.rightButton =
      &MakeIconButton(row, "NextPencil", look, "next", kStepButtonSize, {1, 0.5f}, {}, look::kAccent);
  // In the 880-unit row the two 150-unit buttons sit at the ends and this 420-unit box in the
  // middle, which leaves 80 free on either side.
  GameObject& box = MakeRect(row, "IconBox", {0.5f, 0.5f}, {kIconBoxWidth, kPencilRowHeight});
  AddRoundedImage(box, look, look::kRow).raycastTarget = false;
  GameObject& icon = MakeRect(box, "PencilIcon", {0.5f, 0.5f}, {kIconBoxWidth - 40, kPencilRowHeight - 40});
  auto& image = icon.AddComponent<UIImageElement>();
  image.raycastTarget = false;
  image.color = look::kInk.WithAlpha(0.15f);  // shown for a pencil without a gallery picture
  stepper.pencilIcon = &image;
  return stepper;
}

}  // namespace

DebugUiController& BuildDebugPanel(GameObject& root, const UiLook& look) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  GameObject& safe = MakeStretched(root, "SafeArea");
  safe.AddComponent<SafeArea>();
  auto& controller = safe.AddComponent<DebugUiController>();

  // The tops come out as 170, 240, 410 and 480, and the panel as 480 + 220 + 40 = 740 high. A new
  // row has to join this chain, or the panel will not grow to hold it.
  constexpr float kLevelTitleTop = kHeaderHeight + kRowGap;
  constexpr float kLevelRowTop = kLevelTitleTop + kTitleHeight;
  constexpr float kPencilTitleTop = kLevelRowTop + kLevelRowHeight + kRowGap;
  constexpr float kPencilRowTop = kPencilTitleTop + kTitleHeight;
  constexpr float kPanelHeight = kPencilRowTop + kPencilRowHeight + kPadding;
  GameObject& menu = MakeRect(safe, "DebugMenu", {0.5f, 1}, {kPanelWidth, kPanelHeight}, {0, -kPanelTop});
  AddRoundedImage(menu, look, look::kPaper);  // takes the presses on the panel, not the game under it
  controller.debugMenu = &menu;

  GameObject& header = MakeRect(menu, "Header", {0.5f, 1}, {kPanelWidth, kHeaderHeight});
  AddRoundedImage(header, look, look::kAccent).raycastTarget = false;
  AddLabel(MakeStretched(header, "Title", 24), look, "Debug", 72, look.style.headerMat, true);
  // The 132-unit button in the 150-unit header leaves 9 above and below, and the offset of -9
  // gives the same margin at the right.
  controller.closeButton = &MakeIconButton(header, "CloseButton", look, "close", kCloseSize, {1, 0.5f},
                                           {-9, 0}, look::kPaper.WithAlpha(0.25f));

  MakeTitle(menu, "LevelTitle", look, "Level", kLevelTitleTop);
  GameObject& levelRow = MakeRect(menu, "LevelRow", {0.5f, 1}, {kPanelWidth - 2 * kPadding, kLevelRowHeight},
                                  {0, -kLevelRowTop});
  controller.leftButton =
      &MakeIconButton(levelRow, "PreviousLevel", look, "back", kStepButtonSize, {0, 0.5f}, {}, look::kAccent);
  controller.rightButton =
      &MakeIconButton(levelRow, "NextLevel", look, "next", kStepButtonSize, {1, 0.5f}, {}, look::kAccent);
  // What the row has left between the step buttons: 960 - 80 - 300 - 40 = 540, with a gap of 20 on
  // each side.
  constexpr float kSliderWidth = kPanelWidth - 2 * kPadding - 2 * kStepButtonSize - 2 * kRowGap;
  controller.sliderController = &MakeLevelSlider(levelRow, look, kSliderWidth, controller.levelNumInSlider);

  MakeTitle(menu, "PencilTitle", look, "Pencil", kPencilTitleTop);
  // The returned stepper is not needed here, since the row has already given it its buttons and
  // picture.
  MakePencilRow(menu, look, kPencilRowTop);

  // The controller sits on the safe area, outside the menu, so switching the menu off does not
  // switch the controller off with it.
  menu.SetActive(false);
  return controller;
}

}  // namespace pb
