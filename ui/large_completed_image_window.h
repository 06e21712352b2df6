#pragma once
// Shows a completed large picture big, over the gallery; its close buttons hide it.
#include <memory>

#include "ui/base_window_controller.h"

namespace pb {

class RawImage;
class Texture;

class LargeCompletedImageWindow : public BaseWindowController {
 public:
  RawImage* currentCompletedImage = nullptr;  // authored

  void Show(std::shared_ptr<Texture> image);
  using BaseWindowController::Show;
};

}  // namespace pb
