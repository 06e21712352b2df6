#pragma once
// The main button bar's button that opens the large-pictures gallery; its mark tells of newly opened
// pictures.
#include "ui/gallery_button.h"

namespace pb {

class LargeLevelsGalleryButton : public GalleryButton {
 protected:
  bool GalleryEnabled(const RemoteConfigsService& remoteConfigsService) const override;
  bool NewContentAvailable(const UIService& uiService) const override;
  void OpenGallery(UIService& uiService) override;
};

}  // namespace pb
