#pragma once
// Small building blocks shared by the window builders: laid-out objects, rounded panels, icons, labels
// and buttons with everything the window framework needs on their objects.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_curve.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "services/localize_style.h"
#include "ui/builders/opening_pop.h"

namespace pb {

class BaseUiItem;
class TextLabel;
class Transform;
class UIImageElement;
struct LabelMaterial;
struct UiLook;

// A child with a fixed-size rectangle whose anchor and pivot are both `anchor`.
GameObject& MakeRect(GameObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position = {});
// A child that fills its parent, less `inset`.
GameObject& MakeStretched(GameObject& parent, std::string name, float inset = 0);
// A clip that scales its object evenly through `points` (eased), for pops and pulses.
AnimationClip ScalePopClip(const std::string& name, const std::vector<CurvePoint>& points);
// Makes `item` pop open: an animation on `host` scales `scaled` as `pop` says, and is the item's opening.
void AddOpeningPop(BaseUiItem& item, GameObject& host, Transform& scaled, OpeningPop pop);

// Interface items start hidden and are shown by their owners: the group turns transparent, takes no
// input and lets presses through.
CanvasGroup& HideGroup(CanvasGroup& group);
// A new group on the object, hidden.
CanvasGroup& AddHiddenGroup(GameObject& object);
// A rounded rectangle of `color` on the object (a plain one without graphics).
UIImageElement& AddRoundedImage(GameObject& object, const UiLook& look, Color color);
// A disc of `color` filling `object` (a square of `size`): the rounded panel texture with corners as
// large as half the size.
UIImageElement& AddDisc(GameObject& object, const UiLook& look, float size, Color color);
// A centred icon of `size`; it lets the pointer through to the button under it.
GameObject& MakeIcon(GameObject& parent, const UiLook& look, std::string_view icon, float size,
                     Vec2 position = {});
// A label filling `object`'s rectangle, in the look's font; a line too long for it is drawn smaller.
TextLabel& AddLabel(GameObject& object, const UiLook& look, std::string_view text, float fontSize,
                    const LabelMaterial& material, bool centred);

// A label filling `object` with the localised text of `key`, restyled in the device language's header or
// description look when the scene starts (LocalizeStyle).
TextLabel& AddLocalizedLabel(GameObject& object, const UiLook& look, std::string_view key, float fontSize,
                             TextType type, bool centred);

// A rounded button of the given controller type: RectTransform, image, Button, CanvasGroup, controller.
template <class Controller>
Controller& MakeButton(GameObject& parent, std::string name, const UiLook& look, Vec2 anchor, Vec2 size,
                       Vec2 position, Color color) {
  GameObject& object = MakeRect(parent, std::move(name), anchor, size, position);
  AddRoundedImage(object, look, color);
  object.AddComponent<Button>();
  object.AddComponent<CanvasGroup>();
  return object.AddComponent<Controller>();
}

}  // namespace pb
