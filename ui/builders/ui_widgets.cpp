/*
 * Supplies the small building blocks that the window builders combine: placed objects, images,
 * icons, labels, hidden groups and the opening pop. Most create a child or add components to a
 * given object and return a reference, so that the caller can adjust the result. Images and labels
 * take their textures, fonts and texts from the UiLook, and images still draw as plain shapes when
 * it has no textures.
 */
#include "ui/builders/ui_widgets.h"

#include <utility>

#include "platform/animation/animation.h"
#include "platform/animation/property_bindings.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui/base_ui_item.h"
#include "ui/builders/ui_look.h"

namespace pb {

GameObject& MakeRect(GameObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position) {
  GameObject& object = parent.CreateChild(std::move(name));
  object.AddComponent<RectTransform>().SetFixed(anchor, size, position);
  return object;
}

GameObject& MakeStretched(GameObject& parent, std::string name, float inset) {
  GameObject& object = parent.CreateChild(std::move(name));
  object.AddComponent<RectTransform>().SetStretch(inset);
  return object;
}

// Only x and y are animated, with one shared curve, so the shape keeps its proportions.
AnimationClip ScalePopClip(const std::string& name, const std::vector<CurvePoint>& points) {
  AnimationClip clip(name);
  const auto scale = AnimationCurve::EaseInOut(points);
  clip.SetCurve("localScale.x", scale);
  clip.SetCurve("localScale.y", scale);
  return clip;
}

// Scales `scaled` from an animation living on `host`; the two may be different objects. With from
// 0.85, overshoot 1.04 and 0.25 seconds, the scale peaks at 0.15 seconds and settles at 1. The
// item keeps a plain pointer to the animation, so the host must live as long as the item uses it.
void AddOpeningPop(BaseUiItem& item, GameObject& host, Transform& scaled, OpeningPop pop) {
  auto& animation = host.AddComponent<Animation>();
  BindTransform(animation.bindings(), scaled);
  constexpr const char* kClip = "Pop";
  animation.AddClip(
      ScalePopClip(kClip, {{0, pop.from}, {pop.seconds * 0.6f, pop.overshoot}, {pop.seconds, 1}}));
  item.AnimationComponent = &animation;
  item.OpenAnimation = kClip;
}

// Zero alpha only makes the group invisible; the other two flags keep it from reacting to presses
// or blocking what lies beneath.
CanvasGroup& HideGroup(CanvasGroup& group) {
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
  return group;
}

CanvasGroup& AddHiddenGroup(GameObject& object) { return HideGroup(object.AddComponent<CanvasGroup>()); }

// Without the rounded texture the image stays a plain rectangle in the same colour. With it, a 40
// pixel border is drawn as a 48 unit corner.
UIImageElement& AddRoundedImage(GameObject& object, const UiLook& look, Color color) {
  auto& image = object.AddComponent<UIImageElement>();
  image.color = color;
  if (look.rounded) {
    image.texture = look.rounded;
    image.border = {look.roundedBorder, look.roundedBorder, look.roundedBorder, look.roundedBorder};
    image.borderScale = 1.2f;
  }
  return image;
}

UIImageElement& AddDisc(GameObject& object, const UiLook& look, float size, Color color) {
  UIImageElement& image = AddRoundedImage(object, look, color);
  // Scales the corners to half the size, turning a square into a circle: for 150 units and a
  // border of 40 the scale is 1.875, and 40 * 1.875 = 75. The object must really be `size` wide
  // and high.
  if (look.rounded && look.roundedBorder > 0) image.borderScale = size / (2 * look.roundedBorder);
  return image;
}

GameObject& MakeIcon(GameObject& parent, const UiLook& look, std::string_view icon, float size,
                     Vec2 position) {
  GameObject& object = MakeRect(parent, std::string(icon), {0.5f, 0.5f}, {size, size}, position);
  auto& image = object.AddComponent<UIImageElement>();
  image.texture = look.Icon(icon);
  // Icons lie on top of buttons and must not take the press meant for them.
  image.raycastTarget = false;
  // A missing icon shows as a faint ink square, so its place stays visible.
  if (!image.texture) image.color = look::kInk.WithAlpha(0.25f);
  return object;
}

TextLabel& AddLabel(GameObject& object, const UiLook& look, std::string_view text, float fontSize,
                    const LabelMaterial& material, bool centred) {
  auto& label = object.AddComponent<TextLabel>();
  label.raycastTarget = false;
  label.SetFontAsset(look.style.fontAsset);
  label.SetLabelMaterial(material);
  label.SetFontSize(fontSize);
  // A translation longer than the room laid out for it is drawn smaller rather than overflowing.
  label.SetShrinkToFit(true);
  label.SetAlignment(centred ? HorizontalAlignment::center : HorizontalAlignment::left,
                     VerticalAlignment::middle);
  label.SetText(text);
  return label;
}

TextLabel& AddLocalizedLabel(GameObject& object, const UiLook& look, std::string_view key, float fontSize,
                             TextType type, bool centred) {
  const LabelMaterial& material = type == TextType::Header ? look.style.headerMat : look.style.descMat;
  TextLabel& label = AddLabel(object, look, look.Text(key), fontSize, material, centred);
  // The text and material are already set from the look; the component also receives the type and
  // key, which the label itself does not keep.
  object.AddComponent<LocalizeStyle>(type, std::string(key));
  return label;
}

}  // namespace pb
