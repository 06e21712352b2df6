/*
 * Stacks an object's active children vertically and can fit the object's height to them. Arrange
 * settles nested columns first, then places the children, then takes the height from
 * StackedHeight. Placing and measuring both go through ForEachStacked, so they cover the same
 * children.
 */
#include "platform/ui/column_layout.h"

#include <cassert>
#include <functional>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pb {
namespace {

void ForEachStacked(const GameObject& object, const std::function<void(RectTransform&)>& visit) {
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    GameObject& child = *object.children()[i];
    if (!child.activeSelf() || child.IsDestroyed()) continue;
    if (auto* element = child.GetComponent<RectTransform>()) visit(*element);
  }
}

// sizeDelta.y is the height itself only while both vertical anchors are equal; otherwise it is
// relative to the parent's height.
float HeightOf(const RectTransform& element) {
  assert(element.anchorMin.y == element.anchorMax.y && "a stacked child needs fixed vertical anchors");
  return element.sizeDelta.y;
}

}  // namespace

float ColumnLayout::StackedHeight() const {
  float height = paddingTop + paddingBottom;
  int count = 0;
  ForEachStacked(gameObject(), [&](RectTransform& element) {
    height += HeightOf(element);
    ++count;
  });
  // Spacing counts only between children: heights 40 and 60 with spacing 10 and padding 5 at each
  // end give 120.
  return count > 1 ? height + spacing * static_cast<float>(count - 1) : height;
}

void ColumnLayout::Arrange() {
  // Nested columns first, so this one stacks their new heights in the same frame.
  ForEachStacked(gameObject(), [](RectTransform& element) {
    if (auto* nested = element.gameObject().GetComponent<ColumnLayout>(); nested && nested->enabled())
      nested->Arrange();
  });
  float top = paddingTop;
  ForEachStacked(gameObject(), [&](RectTransform& element) {
    element.anchorMin.y = element.anchorMax.y = element.pivot.y = 1;
    // Offsets are negative because y points up: with padding 5, spacing 10 and a first child 40
    // high, the children sit at -5 and -55.
    element.anchoredPosition.y = -top;
    top += HeightOf(element) + spacing;
  });
  if (!fitHeight) return;
  RectTransform* own = gameObject().GetComponent<RectTransform>();
  assert(own != nullptr && own->anchorMin.y == own->anchorMax.y &&
         "a column that fits its height needs a RectTransform with fixed vertical anchors");
  if (own != nullptr) own->sizeDelta.y = StackedHeight();
}

}  // namespace pb
