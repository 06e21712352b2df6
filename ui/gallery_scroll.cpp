#include "ui/gallery_scroll.h"

#include <cassert>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace pb {

void ScrollTo(ScrollRect& scrollView, const RectTransform& target) {
  assert(scrollView.content != nullptr && "a gallery's scroll view needs its content");
  RectTransform& content = *scrollView.content;
  const Canvas* canvas = content.canvas();
  if (canvas == nullptr) return;
  const float pixelsPerUnit = content.LocalToScreen({0, 1}).y - content.LocalToScreen({0, 0}).y;
  if (pixelsPerUnit == 0) return;
  const int halfScreen = canvas->TargetSize().height / 2;
  const float targetY = target.LocalToScreen({0, 0}).y;
  content.anchoredPosition.y += (static_cast<float>(halfScreen) - targetY) / pixelsPerUnit;
  const float position = scrollView.verticalNormalizedPosition();
  if (position > 1)
    scrollView.SetVerticalNormalizedPosition(1);
  else if (position < 0)
    scrollView.SetVerticalNormalizedPosition(0);
}

}  // namespace pb
