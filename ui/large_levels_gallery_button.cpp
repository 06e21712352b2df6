#include "ui/large_levels_gallery_button.h"

#include "app/remote_configs_service.h"
#include "ui/ui_service.h"

namespace pb {

bool LargeLevelsGalleryButton::GalleryEnabled(const RemoteConfigsService& remoteConfigsService) const {
  return remoteConfigsService.LargeLevelsGalleryEnabled();
}

bool LargeLevelsGalleryButton::NewContentAvailable(const UIService& uiService) const {
  return uiService.IsNewLargeLevelsAvailable();
}

void LargeLevelsGalleryButton::OpenGallery(UIService& uiService) {
  uiService.CallLargeLevelsGalleryWindow(nullptr);
}

}  // namespace pb
