#pragma once
// Scrolls a gallery so that one of its items sits in the middle of the screen.
namespace pb {

class RectTransform;
class ScrollRect;

// Moves the scroll view's content vertically so that `target`'s pivot lands at half the screen height
// (in whole pixels); past either end of the scroll range the content is brought back to that end.
void ScrollTo(ScrollRect& scrollView, const RectTransform& target);

}  // namespace pb
