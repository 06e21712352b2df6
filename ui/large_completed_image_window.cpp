#include "ui/large_completed_image_window.h"

#include <cassert>
#include <utility>

#include "platform/ui/raw_image.h"

namespace pb {

void LargeCompletedImageWindow::Show(std::shared_ptr<Texture> image) {
  assert(currentCompletedImage != nullptr && "the completed-image window needs its image");
  currentCompletedImage->texture = std::move(image);
  Show();
}

}  // namespace pb
