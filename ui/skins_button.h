#pragma once
// The main button bar's button that opens the pencil gallery; its mark tells of new pencils.
#include "ui/gallery_button.h"

namespace pb {

class SkinsButton : public GalleryButton {
 protected:
  bool GalleryEnabled(const RemoteConfigsService& remoteConfigsService) const override;
  bool NewContentAvailable(const UIService& uiService) const override;
  void OpenGallery(UIService& uiService) override;
};

}  // namespace pb
