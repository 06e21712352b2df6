/*
 * Answers the gallery button's questions from the remote configuration and UIService's new-pencils
 * flag, and opens the gallery by raising an event through UIService.
 */
#include "ui/skins_button.h"

#include "app/remote_configs_service.h"
#include "ui/ui_service.h"

namespace pb {

bool SkinsButton::GalleryEnabled(const RemoteConfigsService& remoteConfigsService) const {
  return remoteConfigsService.PencilsGalleryEnabled();
}

bool SkinsButton::NewContentAvailable(const UIService& uiService) const {
  return uiService.IsNewPencilsAvailable();
}

void SkinsButton::OpenGallery(UIService& uiService) { uiService.CallPencilSkinsWindow(); }

}  // namespace pb
