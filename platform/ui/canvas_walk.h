#pragma once
// The walk that drawing and pointer hits share: a canvas's active elements in drawing order, with the
// groups' state and the clip rectangle that apply to each.
#include <functional>
#include <optional>

#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"

namespace pb {

class Canvas;
class GameObject;
class UIGraphic;

// The state after the enabled groups on this one object.
GroupState ApplyGroups(GroupState state, const GameObject& object);

struct ElementContext {
  GroupState groups;
  std::optional<Rect> clip;  // in target pixels; none: unclipped
};

// Calls `visit` for every active, enabled UIGraphic under the canvas (its own object included), depth
// first, parents before children: the order they are drawn in.
void VisitCanvasElements(const Canvas& canvas,
                         const std::function<void(UIGraphic&, const ElementContext&)>& visit);

}  // namespace pb
