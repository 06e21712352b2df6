/*
 * Works out where an interface element lies on its canvas's target. Resolve climbs to the canvas
 * and, on the way back down, combines each element's rectangle, linear map and offset into a
 * Layout, from which the rectangle and point queries read what they need. Nothing is cached, so a
 * changed anchor, scale or rotation shows in the next call, at the price of a climb each time.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace pb {
namespace {

// A linear map of the plane, column by column: (x, y) goes to x * xAxis + y * yAxis.
struct Linear {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};

  Vec2 operator()(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  // Applies `inner` first, then this map, so a child's map goes on the right of its parent's.
  Linear operator*(const Linear& inner) const { return {(*this)(inner.xAxis), (*this)(inner.yAxis)}; }
  // A quarter turn doesn't count: it swaps the axes, so both tested components are non-zero.
  bool IsAxisAligned() const { return xAxis.y == 0 && yAxis.x == 0; }
  float Determinant() const { return xAxis.x * yAxis.y - yAxis.x * xAxis.y; }
};

// An element's rectangle in its own units and the map from those units to target pixels:
// screen = offset + linear(local).
struct Layout {
  Rect rect;
  Linear linear;
  Vec2 offset;

  Vec2 ToScreen(Vec2 local) const { return offset + linear(local); }
  // Zero when the map is degenerate (a zero scale).
  Vec2 ToLocal(Vec2 screen) const {
    const Vec2 d = screen - offset;
    if (linear.IsAxisAligned())  // exact for the usual unturned case, edges included
      return {linear.xAxis.x != 0 ? d.x / linear.xAxis.x : 0, linear.yAxis.y != 0 ? d.y / linear.yAxis.y : 0};
    // Inverts the map by Cramer's rule. A quarter turn with axes (0, 1) and (-1, 0) has
    // determinant 1, and d = (0, 5) gives local (5, 0).
    const float det = linear.Determinant();
    if (det == 0) return {0, 0};
    return {(linear.yAxis.y * d.x - linear.yAxis.x * d.y) / det,
            (linear.xAxis.x * d.y - linear.xAxis.y * d.x) / det};
  }
};

Vec2 Times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The object's own turn and scale as seen on the screen plane: its rotated, scaled x and y axes with
// their depth dropped (a turn about the screen axis stays a turn; other turns flatten the element).
Linear OwnLinear(const Transform& transform) {
  const Vec3 scale = transform.localScale;
  const Quaternion rotation = transform.localRotation;
  // Skipping the quaternion maths keeps the cross terms exactly zero, which IsAxisAligned tests
  // for.
  if (rotation == Quaternion{}) return {{scale.x, 0}, {0, scale.y}};
  const Vec3 x = Rotate(rotation, {scale.x, 0, 0});
  const Vec3 y = Rotate(rotation, {0, scale.y, 0});
  return {{x.x, x.y}, {y.x, y.y}};
}

// Objects passed over add nothing to the layout, not even their own scale or turn.
const GameObject* LayoutParent(const GameObject& object) {
  for (const GameObject* at = object.parent(); at != nullptr; at = at->parent())
    if (at->GetComponent<RectTransform>() || at->GetComponent<Canvas>()) return at;
  return nullptr;
}

Layout Resolve(const GameObject& object) {
  // A canvas ends the recursion; its scale factor turns canvas units into target pixels. It is
  // tested first, so a RectTransform on the same object has no say here.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    const float scale = canvas->ScaleFactor();
    const Vec2 size = canvas->CanvasSize();
    return {{0, 0, size.x, size.y}, {{scale, 0}, {0, scale}}, {0, 0}};
  }
  const GameObject* parentObject = LayoutParent(object);
  const RectTransform* element = object.GetComponent<RectTransform>();
  // The all-zero map carries down to every element below, so their points land on (0, 0) and hit
  // tests fail on the zero determinant.
  if (parentObject == nullptr || element == nullptr) return {{}, {{0, 0}, {0, 0}}, {0, 0}};
  const Layout parent = Resolve(*parentObject);

  Vec2 anchorMin = element->anchorMin, anchorMax = element->anchorMax, pivot = element->pivot;
  Vec2 position = element->anchoredPosition, sizeDelta = element->sizeDelta;
  Rect area = parent.rect;
  if (object.GetComponent<SafeArea>() != nullptr) {
    const Canvas* canvas = element->canvas();
    const Rect safe = canvas ? canvas->SafeScreenRect() : Rect{};
    // The safe area comes in target pixels and is brought back to the parent's units. The
    // element's own anchors, position and size delta are then ignored; its pivot still counts.
    area = Rect::MinMax(parent.ToLocal(safe.min()), parent.ToLocal(safe.max()));
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    position = {0, 0};
    sizeDelta = {0, 0};
  }
  // In a parent 400 wide starting at x 0, anchors 0.25 and 0.75 span 100..300. A size delta of -20
  // makes the width 180, and pivot 0.5 with position 10 puts the pivot at 100 + 200 * 0.5 + 10 =
  // 210.
  const Vec2 spanMin = area.min() + Times(area.size(), anchorMin);
  const Vec2 spanMax = area.min() + Times(area.size(), anchorMax);
  const Vec2 size = spanMax - spanMin + sizeDelta;
  const Vec2 pivotInParent = spanMin + Times(spanMax - spanMin, pivot) + position;
  // The rectangle has the pivot as its origin, so the element's own scale and turn act about it;
  // the offset uses the parent's map alone, so they don't move the pivot.
  return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
          parent.linear * OwnLinear(object.transform()),
          parent.ToScreen(pivotInParent)};
}

}  // namespace

void RectTransform::SetStretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  // Twice the inset because the centred pivot shares the change between both sides: 10 gives -20,
  // 10 off each.
  sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

Rect RectTransform::rect() const { return Resolve(gameObject()).rect; }

Rect RectTransform::ScreenRect() const {
  const Layout layout = Resolve(gameObject());
  const Rect& r = layout.rect;
  Vec2 low = layout.ToScreen(r.min()), high = low;
  // A turn or a negative scale can make any corner the lowest or highest, so all four are
  // compared.
  for (const Vec2 corner : {Vec2{r.xMax(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, r.max()}) {
    const Vec2 at = layout.ToScreen(corner);
    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
  }
  return Rect::MinMax(low, high);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Layout layout = Resolve(gameObject());
  if (layout.linear.Determinant() == 0) return false;  // scaled to nothing (a pop-in's first frame)
  if (layout.linear.IsAxisAligned()) return ScreenRect().Contains(screen);
  // A turned element is tested in its own units, because its screen bounds also cover corners
  // outside it.
  return layout.rect.Contains(layout.ToLocal(screen));
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const { return Resolve(gameObject()).ToScreen(local); }

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return Resolve(gameObject()).ToLocal(screen); }

Mat4 RectTransform::LocalToScreenMatrix() const {
  const Layout layout = Resolve(gameObject());
  Mat4 matrix;
  matrix.at(0, 0) = layout.linear.xAxis.x;
  matrix.at(1, 0) = layout.linear.xAxis.y;
  matrix.at(0, 1) = layout.linear.yAxis.x;
  matrix.at(1, 1) = layout.linear.yAxis.y;
  matrix.at(0, 3) = layout.offset.x;
  matrix.at(1, 3) = layout.offset.y;
  return matrix;
}

Canvas* RectTransform::canvas() const {
  for (const GameObject* at = &gameObject(); at != nullptr; at = at->parent())
    if (Canvas* found = at->GetComponent<Canvas>()) return found;
  return nullptr;
}

Vec2 TransformBetween(const RectTransform& from, const RectTransform& to, Vec2 point) {
  return to.ScreenToLocal(from.LocalToScreen(point));
}

}  // namespace pb
