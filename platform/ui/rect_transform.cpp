#include "platform/ui/rect_transform.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace pb {
namespace {

// An element's rectangle in its own units and the map from those units to target pixels:
// screen = offset + scale * local.
struct Layout {
  Rect rect;
  Vec2 scale;
  Vec2 offset;
};

Vec2 Times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

const GameObject* LayoutParent(const GameObject& object) {
  for (const GameObject* at = object.parent(); at != nullptr; at = at->parent())
    if (at->GetComponent<RectTransform>() || at->GetComponent<Canvas>()) return at;
  return nullptr;
}

Layout Resolve(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    const float scale = canvas->ScaleFactor();
    const Vec2 size = canvas->CanvasSize();
    return {{0, 0, size.x, size.y}, {scale, scale}, {0, 0}};
  }
  const GameObject* parentObject = LayoutParent(object);
  const RectTransform* element = object.GetComponent<RectTransform>();
  if (parentObject == nullptr || element == nullptr) return {{}, {0, 0}, {0, 0}};
  const Layout parent = Resolve(*parentObject);

  Vec2 anchorMin = element->anchorMin, anchorMax = element->anchorMax, pivot = element->pivot;
  Vec2 position = element->anchoredPosition, sizeDelta = element->sizeDelta;
  Rect area = parent.rect;
  if (object.GetComponent<SafeArea>() != nullptr) {
    const Canvas* canvas = element->canvas();
    const Rect safe = canvas ? canvas->SafeScreenRect() : Rect{};
    auto toParent = [&](Vec2 screen) {
      return Vec2{parent.scale.x != 0 ? (screen.x - parent.offset.x) / parent.scale.x : 0,
                  parent.scale.y != 0 ? (screen.y - parent.offset.y) / parent.scale.y : 0};
    };
    area = Rect::MinMax(toParent(safe.min()), toParent(safe.max()));
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    position = {0, 0};
    sizeDelta = {0, 0};
  }
  const Vec2 spanMin = area.min() + Times(area.size(), anchorMin);
  const Vec2 spanMax = area.min() + Times(area.size(), anchorMax);
  const Vec2 size = spanMax - spanMin + sizeDelta;
  const Vec2 pivotInParent = spanMin + Times(spanMax - spanMin, pivot) + position;
  const Vec3 localScale = object.transform().localScale;
  return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
          Times(parent.scale, {localScale.x, localScale.y}),
          parent.offset + Times(parent.scale, pivotInParent)};
}

}  // namespace

void RectTransform::SetStretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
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
  const Vec2 a = layout.offset + Times(layout.scale, layout.rect.min());
  const Vec2 b = layout.offset + Times(layout.scale, layout.rect.max());
  return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
  const Layout layout = Resolve(gameObject());
  return layout.offset + Times(layout.scale, local);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  const Layout layout = Resolve(gameObject());
  return {layout.scale.x != 0 ? (screen.x - layout.offset.x) / layout.scale.x : 0,
          layout.scale.y != 0 ? (screen.y - layout.offset.y) / layout.scale.y : 0};
}

Mat4 RectTransform::LocalToScreenMatrix() const {
  const Layout layout = Resolve(gameObject());
  Mat4 matrix;
  matrix.at(0, 0) = layout.scale.x;
  matrix.at(1, 1) = layout.scale.y;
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
