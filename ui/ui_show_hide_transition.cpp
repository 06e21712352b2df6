/*
 * Shows or hides an item by playing its clip, fading its canvas group or setting the final values
 * in one go. SetShowHideMode has to run first, or no clip is ever played. With or without a delay
 * the same choice is made, and each way finishes in End. A new start stops the running routines,
 * so a transition cut off before End never calls its callback. The routines hold the item by
 * reference, so it must outlive them.
 */
#include "ui/ui_show_hide_transition.h"

#include <cassert>
#include <utility>

#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/ui/canvas_group.h"
#include "ui/base_ui_item.h"

namespace pb {

void UIShowHideTransition::SetShowHideMode(const BaseUiItem& baseUiItem) {
  const bool open = !baseUiItem.OpenAnimation.empty();
  const bool close = !baseUiItem.CloseAnimation.empty();
  _uiShowHideMode = open && close ? UIShowHideMode::BothAnimation
                    : open        ? UIShowHideMode::OpenAnimation
                    : close       ? UIShowHideMode::CloseAnimation
                                  : UIShowHideMode::general;
  // Animate dereferences AnimationComponent without a test, so one clip is enough to require it.
  assert((!(open || close) || baseUiItem.AnimationComponent != nullptr) &&
         "an item with a clip needs its AnimationComponent");
}

void UIShowHideTransition::StartTransition(BaseUiItem& baseUiItem, bool state, float duration, float delay,
                                           Callback callback) {
  // A delay of exactly kDelayThreshold starts at once. During a longer wait inTransitionNow is not
  // yet set by the new transition.
  if (delay > kDelayThreshold) {
    StopAllRoutines();
    StartRoutine(DelayedStart(baseUiItem, state, duration, delay, std::move(callback)));
    return;
  }
  Begin(baseUiItem, state, duration, std::move(callback));
}

// An item with only an open clip shows with it but hides by a fade.
bool UIShowHideTransition::PlaysClip(bool state) const {
  if (state)
    return _uiShowHideMode == UIShowHideMode::OpenAnimation ||
           _uiShowHideMode == UIShowHideMode::BothAnimation;
  return _uiShowHideMode == UIShowHideMode::CloseAnimation ||
         _uiShowHideMode == UIShowHideMode::BothAnimation;
}

void UIShowHideTransition::Begin(BaseUiItem& item, bool state, float duration, Callback callback) {
  // Needed even before SetStateAtOnce, or an older fade would go on changing alpha afterwards.
  StopAllRoutines();
  if (PlaysClip(state)) {
    StartRoutine(Animate(item, state, std::move(callback)));
  } else if (duration > 0) {
    StartRoutine(Fade(item, state, duration, std::move(callback)));
  } else {
    SetStateAtOnce(item, state, callback);
  }
}

Routine UIShowHideTransition::DelayedStart(BaseUiItem& item, bool state, float duration, float delay,
                                           Callback callback) {
  co_await WaitSeconds{delay};
  // Nothing else runs here: starting the wait stopped every other routine.
  co_await Run(item, state, duration, std::move(callback));
}

// Begin can't serve here: its StopAllRoutines would stop the very routine that is awaiting this
// one. Keep the two choices alike.
Routine UIShowHideTransition::Run(BaseUiItem& item, bool state, float duration, Callback callback) {
  if (PlaysClip(state))
    co_await Animate(item, state, std::move(callback));
  else if (duration > 0)
    co_await Fade(item, state, duration, std::move(callback));
  else
    SetStateAtOnce(item, state, callback);
}

Routine UIShowHideTransition::Fade(BaseUiItem& item, bool state, float duration, Callback callback) {
  CanvasGroup& group = item.canvasGroup();
  item.inTransitionNow = true;
  if (state) {
    group.blocksRaycasts = true;
    // Starts from the current alpha, so a reversed fade doesn't jump. With duration 0.5 and frames
    // of 0.125 s each step is 0.25: four frames from 0, two from 0.5.
    while (group.alpha < 1) {
      co_await NextFrame{};
      group.alpha += engine().time().deltaTime / duration;
    }
    // The last step can overshoot 1, so the exact value is set here.
    group.alpha = 1;
    group.interactable = true;
  } else {
    // Input goes off before the fade, while raycasts stay blocked until alpha is 0.
    group.interactable = false;
    while (group.alpha > 0) {
      co_await NextFrame{};
      group.alpha -= engine().time().deltaTime / duration;
    }
    group.alpha = 0;
    group.blocksRaycasts = false;
  }
  End(item, state, callback);
}

Routine UIShowHideTransition::Animate(BaseUiItem& item, bool state, Callback callback) {
  CanvasGroup& group = item.canvasGroup();
  Animation& animation = *item.AnimationComponent;
  item.inTransitionNow = true;
  if (state) {
    group.blocksRaycasts = true;
    // A finished hide leaves alpha at 0, which would keep the opening clip invisible.
    group.alpha = 1;
  } else {
    group.interactable = false;
  }
  // The wait lasts until IsPlaying is false, so a clip has to end for End to be reached.
  animation.Play(state ? item.OpenAnimation : item.CloseAnimation);
  while (animation.IsPlaying()) co_await NextFrame{};
  if (state) {
    group.interactable = true;
  } else {
    group.alpha = 0;
    group.blocksRaycasts = false;
  }
  End(item, state, callback);
}

void UIShowHideTransition::SetStateAtOnce(BaseUiItem& item, bool state, const Callback& callback) {
  CanvasGroup& group = item.canvasGroup();
  group.alpha = state ? 1.0f : 0.0f;
  group.interactable = state;
  group.blocksRaycasts = state;
  End(item, state, callback);
}

void UIShowHideTransition::End(BaseUiItem& item, bool state, const Callback& callback) {
  // Both flags are settled before the callback, so it sees the new state. An empty callback is
  // skipped.
  item.isShownNow = state;
  item.inTransitionNow = false;
  if (callback) callback();
}

}  // namespace pb
