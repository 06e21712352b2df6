/*
 * Builds the object tree for choosing a colour or a colouring variant and connects its components
 * by pointer. BuildColorChoice makes the root, safe area, panel and tray, then calls the helpers
 * for the two variant groups, the colour row and the automatic-mode marker. Parents are created
 * before their children, and siblings added later are drawn over earlier ones, so the order of the
 * calls is part of the layout.
 */
#include "ui/builders/color_choice_builder.h"

#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "ui/auto_mode_image_ui_controller.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"
#include "ui/choose_color_button.h"
#include "ui/choose_coloring_variant_button.h"
#include "ui/color_buttons_panel.h"
#include "ui/color_buttons_ui.h"
#include "ui/coloring_variants_ui.h"
#include "ui/tutorial_hand_ui_controller.h"

namespace pb {
namespace {

using namespace color_choice_layout;

ChooseColorButton& BuildColorButton(GameObject& row, const UiLook& look, int index) {
  // Centres the row on its parent: three buttons sit at -1, 0 and 1 steps, four at -1.5, -0.5, 0.5
  // and 1.5.
  const float x = (static_cast<float>(index) - static_cast<float>(kColorButtonCount - 1) / 2) * kButtonStep;
  GameObject& object =
      MakeRect(row, "ColorButton" + std::to_string(index), {0.5f, 0.5f}, {kButtonSize, kButtonSize}, {x, 0});
  // The whole square takes the touch; only the swatch and the ring show.
  object.AddComponent<UIImageElement>().color = {0, 0, 0, 0};
  object.AddComponent<Button>();
  object.AddComponent<CanvasGroup>();
  GameObject& ring = MakeRect(object, "Ring", {0.5f, 0.5f}, {kRingSize, kRingSize});
  AddDisc(ring, look, kRingSize, look::kInk).raycastTarget = false;
  // The ring is a full disc with a smaller paper-coloured disc on top. The width is taken off both
  // sides, so a ring of 100 with a width of 6 leaves a gap disc of 88.
  const float gap = kRingSize - 2 * kRingWidth;
  AddDisc(MakeRect(ring, "Gap", {0.5f, 0.5f}, {gap, gap}), look, gap, look::kPaper).raycastTarget = false;
  // The ring starts inactive and is handed to the button below as one of its onHoldButtonObjects.
  ring.SetActive(false);
  // Added after the ring, so the swatch is drawn over the gap disc and is not covered by it.
  GameObject& swatch = MakeRect(object, "Swatch", {0.5f, 0.5f}, {kSwatchSize, kSwatchSize});
  UIImageElement& swatchImage = AddDisc(swatch, look, kSwatchSize, Color::White());
  swatchImage.raycastTarget = false;
  auto& button = object.AddComponent<ChooseColorButton>();
  button.swatch = &swatchImage;
  button.onHoldButtonObjects = {&ring};
  return button;
}

// The offset belongs to the icon and not to the hand object, so the icon keeps its distance when
// the object is moved to a button.
TutorialHandUiController& BuildTutorialHand(GameObject& row, const UiLook& look) {
  GameObject& hand = MakeRect(row, "TutorialHand", {0.5f, 0.5f}, {kButtonSize, kButtonSize});
  AddHiddenGroup(hand);
  MakeIcon(hand, look, "hand", kHandSize, {kHandOffsetX, kHandOffsetY});
  return hand.AddComponent<TutorialHandUiController>();
}

ColorButtonsUI& BuildColorRow(GameObject& tray, const UiLook& look) {
  GameObject& row = MakeStretched(tray, "ColorButtons");
  AddHiddenGroup(row);
  auto& ui = row.AddComponent<ColorButtonsUI>();
  // Buttons are added in index order, so a position in _colorButtons is also the position in the
  // row.
  for (int i = 0; i < kColorButtonCount; ++i) ui._colorButtons.push_back(&BuildColorButton(row, look, i));
  // Last, so that it points over the buttons.
  ui.tutorialHand = &BuildTutorialHand(row, look);
  return ui;
}

// Builds one button for either variant: the automatic one is offset to one side of the centre and
// the free one by the same amount to the other. The visible icons sit in a Face object, so they
// can be switched as a whole without switching off the button.
ChooseColoringVariantButton& BuildVariantButton(GameObject& group, const UiLook& look,
                                                ColoringVariants variant, bool forReward) {
  const bool automatic = variant == ColoringVariants::autoColoring;
  auto& button = MakeButton<ChooseColoringVariantButton>(
      group, automatic ? "AutoButton" : "FreeButton", look, {0.5f, 0.5f}, {kVariantWidth, kVariantHeight},
      {automatic ? kVariantOffset : -kVariantOffset, 0}, automatic ? look::kAccent : look::kRow);
  button.ColoringVariant = variant;
  button.ForReward = forReward;
  GameObject& face = MakeStretched(button.gameObject(), "Face");
  MakeIcon(face, look, automatic ? "auto_coloring" : "free_coloring", kVariantHeight * 0.7f);
  button.onStateObjects = {&face};
  if (forReward) {
    // Places the advert icon in the upper right corner. With a height of 100 the icon is 40 and
    // its centre lies 30 from the top and right edges, which leaves a margin of 10. As a child of
    // Face it comes and goes with the main icon.
    MakeIcon(face, look, "video_ad", kVariantHeight * 0.4f,
             {kVariantWidth / 2 - kVariantHeight * 0.3f, kVariantHeight / 2 - kVariantHeight * 0.3f});
    // Loading is a sibling of Face, not a child, so it can show while Face is off.
    GameObject& loading = MakeStretched(button.gameObject(), "Loading");
    MakeIcon(loading, look, "loading", kVariantHeight * 0.5f);
    loading.SetActive(false);
    button.loadingStateObjects = {&loading};
  }
  return button;
}

// Both groups hold a free and an automatic button, but only the automatic one takes the forReward
// flag. The buttons of both groups go into the one list in variants, so that list holds each
// variant twice.
BaseWindowController& BuildVariantGroup(GameObject& parent, const UiLook& look, const char* name,
                                        bool forReward, ColoringVariantsUI& variants) {
  GameObject& object = MakeStretched(parent, name);
  AddHiddenGroup(object);
  variants._variantButtons.push_back(&BuildVariantButton(object, look, ColoringVariants::free, false));
  variants._variantButtons.push_back(
      &BuildVariantButton(object, look, ColoringVariants::autoColoring, forReward));
  return object.AddComponent<BaseWindowController>();
}

void BuildAutoModeMarker(GameObject& safe, const UiLook& look) {
  GameObject& marker =
      MakeRect(safe, "AutoModeMarker", {0, 1}, {kMarkerSize, kMarkerSize}, {look::kEdge, -look::kEdge});
  AddDisc(marker, look, kMarkerSize, look::kPaper).raycastTarget = false;
  MakeIcon(marker, look, "auto_coloring", kMarkerSize * 0.75f);
  // The controller deactivates this object in its OnCreate, so the marker is not hidden here by
  // hand.
  marker.AddComponent<AutoModeImageUIController>();
}

}  // namespace

ColorButtonsPanel& BuildColorChoice(GameObject& root, const UiLook& look) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  GameObject& safe = MakeStretched(root, "SafeArea");
  safe.AddComponent<SafeArea>();

  GameObject& panelObject = MakeStretched(safe, "ColorButtonsPanel");
  AddHiddenGroup(panelObject);
  GameObject& tray = MakeRect(panelObject, "Tray", {0.5f, 0}, {kTrayWidth, kTrayHeight}, {0, look::kEdge});
  AddRoundedImage(tray, look, look::kPaper);

  // The variants and the colour row both stretch over the same tray, so they share its area when
  // visible.
  GameObject& variantsObject = MakeStretched(tray, "ColoringVariants");
  auto& variants = variantsObject.AddComponent<ColoringVariantsUI>();
  // The two groups differ only in the reward flag and must be assigned to the matching fields. The
  // call order also puts the buttons without reward first in the list.
  variants.buttonsNoReward = &BuildVariantGroup(variantsObject, look, "VariantsFree", false, variants);
  variants.buttonsReward = &BuildVariantGroup(variantsObject, look, "VariantsReward", true, variants);

  auto& panel = panelObject.AddComponent<ColorButtonsPanel>();
  panel._coloringVariantsUI = &variants;
  panel.colorButtons = &BuildColorRow(tray, look);
  panel.showDuration = kShowSeconds;
  panel.hideDuration = kHideSeconds;

  // The marker hangs on the safe area and not on the panel, so hiding the panel leaves it alone.
  BuildAutoModeMarker(safe, look);
  return panel;
}

}  // namespace pb
