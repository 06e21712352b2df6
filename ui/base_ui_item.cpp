/*
 * Turns show and hide requests into transitions on a UIShowHideTransition that each item adds to
 * its own object. The guarded calls first check the state kept in the item; the despite-transition
 * calls skip that check.
 */
#include "ui/base_ui_item.h"

#include <cassert>
#include <utility>

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "ui/ui_show_hide_transition.h"

namespace pb {

void BaseUiItem::OnCreate() {
  _canvasGroup = gameObject().GetComponent<CanvasGroup>();
  assert(_canvasGroup != nullptr && "an interface item needs a CanvasGroup on its object");
  // Where asserts are compiled out, a missing group is added so that canvasGroup() still has
  // something to refer to.
  if (_canvasGroup == nullptr) _canvasGroup = &gameObject().AddComponent<CanvasGroup>();
  _uiShowHideTransition = &gameObject().AddComponent<UIShowHideTransition>();
  _uiShowHideTransition->SetShowHideMode(*this);
}

// Goes through the virtual callback form, so a class overriding only ShowWithCallback also changes
// Show.
void BaseUiItem::Show() { ShowWithCallback({}); }
void BaseUiItem::Hide() { HideWithCallback({}); }

void BaseUiItem::ShowWithCallback(Callback callback) {
  if (IgnoresShow()) return;
  _uiShowHideTransition->StartTransition(*this, true, showDuration, delay, std::move(callback));
}

void BaseUiItem::HideWithCallback(Callback callback) {
  if (IgnoresHide()) return;
  _uiShowHideTransition->StartTransition(*this, false, hideDuration, 0, std::move(callback));
}

void BaseUiItem::ShowDespiteTransition() {
  _uiShowHideTransition->StartTransition(*this, true, showDuration, 0, {});
}

void BaseUiItem::HideDespiteTransition() {
  _uiShowHideTransition->StartTransition(*this, false, hideDuration, 0, {});
}

}  // namespace pb
