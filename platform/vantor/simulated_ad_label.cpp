/*
 * Builds one text label as a child object, placing it by anchors in the whole, upper or lower part
 * of its parent.
 */
#include "platform/vantor/simulated_ad_label.h"

#include "platform/game_object.h"
#include "platform/text/text_resources.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace pb {

TextLabel& AddSimulatedAdLabel(GameObject& parent, const SimulatedAdLabelSpec& spec, TextResources* text,
                               const FontAsset& font) {
  GameObject& object = parent.CreateChild(spec.name);
  auto& layout = object.AddComponent<RectTransform>();
  // As fractions of the parent's height, upper spans 0.5 to 1, lower 0 to 0.5 and whole 0 to 1.
  layout.anchorMin = {0, spec.half == LabelHalf::upper ? 0.5f : 0.0f};
  layout.anchorMax = {1, spec.half == LabelHalf::lower ? 0.5f : 1.0f};
  // Negative sizes shrink the label within its anchors, which gives the inset.
  layout.sizeDelta = spec.half == LabelHalf::whole ? Vec2{-40, -20} : Vec2{-80, -40};
  TextLabel& label = text ? object.AddComponent<TextLabel>(*text) : object.AddComponent<TextLabel>();
  // The close button's label lies over the button and must not catch its presses.
  label.raycastTarget = false;
  label.SetFontAsset(font);
  label.SetFontSize(spec.fontSize);
  label.SetAlignment(HorizontalAlignment::center, VerticalAlignment::middle);
  LabelMaterial material;
  material.faceColor = spec.colour;
  material.bold = spec.bold;
  label.SetLabelMaterial(material);
  return label;
}

}  // namespace pb
