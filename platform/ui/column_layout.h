#pragma once
// Stacks the active children of its object from the top down, one under another, and (optionally) makes
// the object as tall as what it stacks. Hiding a child closes its gap at once, so a panel or a column of
// buttons always fits the rows that are shown.
//
// Each stacked child is an object with a RectTransform and fixed vertical anchors; its vertical anchors
// and pivot are set to the top of the column and its vertical anchored position to its place in the stack.
// Its horizontal layout is left as it is. The object's own vertical anchors must be equal for fitHeight:
// its height is then its sizeDelta.y, and its pivot says which edge stays in place as it grows or shrinks.
#include "platform/component.h"

namespace pb {

class ColumnLayout final : public Component {
 public:
  float paddingTop = 0;
  float paddingBottom = 0;
  float spacing = 0;  // between neighbouring children
  bool fitHeight = true;

  // Lays the children out now, columns among them first (it also does so every frame, before the frame
  // is drawn).
  void Arrange();
  // The height of what Arrange stacks: padding, the active children and the spaces between them.
  float StackedHeight() const;

  void Update() override { Arrange(); }
};

}  // namespace pb
