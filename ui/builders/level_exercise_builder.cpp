/*
 * Assembles the task panel from the root inwards: the canvas, an area kept within the screen's
 * safe bounds, the hidden panel, and then avatar, picture and text from left to right, each left
 * edge computed from the one before. The controller goes on the panel last and receives bare
 * pointers to the label and the two images, which live in the same hierarchy as itself. Both
 * images start disabled, and the images made here do not catch touches.
 */
#include "ui/builders/level_exercise_builder.h"

#include "content/level_exercise_controller.h"
#include "platform/text/font_asset.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/builders/ui_look.h"
#include "ui/builders/ui_widgets.h"

namespace pb {
namespace {

using namespace level_exercise_layout;

constexpr float kPadding = 20;
// 150 - 2 * 20 = 110, so the avatar, like the picture, keeps 20 free above and below it.
constexpr float kAvatarSize = kHeight - 2 * kPadding;
constexpr float kAvatarRing = 6;
constexpr float kPictureSize = kHeight - 2 * kPadding;
constexpr float kTextFont = 54;
constexpr float kShadowDrop = 8;
constexpr Color kShadow{0.08f, 0.06f, 0.12f, 0.14f};

UIImageElement& AddPicture(GameObject& parent, std::string name, float size, Vec2 position) {
  GameObject& object = MakeRect(parent, std::move(name), {0, 0.5f}, {size, size}, position);
  auto& image = object.AddComponent<UIImageElement>();
  image.raycastTarget = false;
  image.SetEnabled(false);  // until there is something to show
  return image;
}

}  // namespace

LevelExerciseController& BuildLevelExercise(GameObject& root, const UiLook& look) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  GameObject& safe = MakeStretched(root, "SafeArea");
  safe.AddComponent<SafeArea>();

  GameObject& panel = MakeRect(safe, "LevelExercise", {0.5f, 1}, {kWidth, kHeight}, {0, -kTop});
  AddHiddenGroup(panel);
  GameObject& shadow = MakeStretched(panel, "Shadow");
  shadow.GetComponent<RectTransform>()->anchoredPosition = {0, -kShadowDrop};
  AddRoundedImage(shadow, look, kShadow).raycastTarget = false;
  AddRoundedImage(MakeStretched(panel, "Panel"), look, Color::White()).raycastTarget = false;

  // The one who asks: a ringed round avatar at the left.
  GameObject& ring = MakeRect(panel, "AvatarRing", {0, 0.5f}, {kAvatarSize, kAvatarSize}, {kPadding, 0});
  AddDisc(ring, look, kAvatarSize, look::kAccent).raycastTarget = false;
  // The disc shows as a rim of 6 all round, which leaves 110 - 2 * 6 = 98 for the avatar.
  const float avatarSize = kAvatarSize - 2 * kAvatarRing;
  GameObject& avatar = MakeRect(ring, "Avatar", {0.5f, 0.5f}, {avatarSize, avatarSize});
  auto& avatarImage = avatar.AddComponent<UIImageElement>();
  avatarImage.raycastTarget = false;
  avatarImage.SetEnabled(false);

  // What to draw: the picture, then the text.
  const float pictureLeft = kPadding + kAvatarSize + kPadding;
  UIImageElement& picture = AddPicture(panel, "ExercisePicture", kPictureSize, {pictureLeft, 0});
  // The picture starts at 20 + 110 + 20 = 150 and the text at 150 + 110 + 20 = 280, so the text
  // gets 760 - 280 - 20 = 460.
  const float textLeft = pictureLeft + kPictureSize + kPadding;
  GameObject& text =
      MakeRect(panel, "ExerciseText", {0, 0.5f}, {kWidth - textLeft - kPadding, kHeight}, {textLeft, 0});
  // A copy: the ink colour and the bold face stay with this label and leave the shared style as it
  // is.
  LabelMaterial material = look.style.descMat;
  material.faceColor = look::kInk;
  material.bold = true;
  TextLabel& label = AddLabel(text, look, "", kTextFont, material, false);

  auto& window = panel.AddComponent<LevelExerciseController>(look.Icon("palette"));
  window._exerciseText = &label;
  window.exerciseImage = &picture;
  window.avatarImage = &avatarImage;
  window.showDuration = kShowSeconds;
  window.hideDuration = kHideSeconds;
  return window;
}

}  // namespace pb
