/*
 * Relays window requests as events, so that the caller and the window need to know only this
 * service.
 */
#include "ui/ui_service.h"

#include <utility>

namespace pb {

void UIService::CallSettingsWindow() {
  if (OnSettingsWindowCalled.SubscriberCount() > 0) OnSettingsWindowCalled.Raise();
}

void UIService::CallPencilSkinsWindow() {
  if (OnPencilSkinsWindowCalled.SubscriberCount() > 0) OnPencilSkinsWindowCalled.Raise();
}

// Without a listener the callback is dropped and does not run, so callers must not depend on it.
void UIService::CallLargeLevelsGalleryWindow(std::function<void()> callback) {
  if (OnLargeLevelsGalleryWindowCalled.SubscriberCount() > 0)
    OnLargeLevelsGalleryWindowCalled.Raise(std::move(callback));
}

}  // namespace pb
