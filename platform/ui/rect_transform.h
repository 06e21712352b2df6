#pragma once
// Layout of an interface element: a rectangle placed inside its parent element's rectangle.
//
// The anchors (min, max; 0..1 of the parent's rectangle) span an area of the parent; the element's size is
// that span plus `sizeDelta`, and its pivot (0..1 of its own rectangle) sits at `anchoredPosition` from the
// anchors' reference point (the point of the span at the pivot's fractions). Equal anchors give a fixed-size
// element; anchors (0, 0)..(1, 1) with a zero size delta fill the parent. Units are canvas units (see
// canvas.h), y up.
//
// The object's Transform::localScale (x, y) scales the element and everything under it about its pivot
// (pressed looks, pop-in animations), and its Transform::localRotation about the screen axis turns them
// about the pivot (counter-clockwise for positive angles, y up), in drawing and in pointer hits alike.
// The Transform's position is not used by the interface.
// Objects without a RectTransform between two elements pass their parent's rectangle through.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/matrix.h"
#include "platform/ui/ui_rect.h"

namespace pb {

class Canvas;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Fills the parent, less `inset` canvas units on every side.
  void SetStretch(float inset = 0);
  // A fixed-size element whose anchors and pivot are both `anchor` (e.g. (0.5, 1): top centre).
  void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {});

  // The element's rectangle in its own units, relative to its pivot: x from -pivot.x * width.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }

  // The element's rectangle in pixels of its canvas's target, from the lower-left (like GL), with the
  // scale and turn of this object's and its parents' transforms applied; a turned element gives the
  // bounds of its turned rectangle. Without a canvas above: zero.
  Rect ScreenRect() const;
  // Whether a point in target pixels lies on the element's (possibly turned) rectangle, edges included.
  bool ContainsScreenPoint(Vec2 screen) const;
  // A point of the element's own units (as rect()) in target pixels, and back.
  Vec2 LocalToScreen(Vec2 local) const;
  Vec2 ScreenToLocal(Vec2 screen) const;
  // Own units to target pixels (z kept), for drawing.
  Mat4 LocalToScreenMatrix() const;

  // The canvas the element is laid out on: the nearest object above (or this one) with a Canvas.
  Canvas* canvas() const;
};

// A point of one element's own units in another element's own units (both on the same canvas).
Vec2 TransformBetween(const RectTransform& from, const RectTransform& to, Vec2 point);

}  // namespace pb
