#pragma once
// The window of the get and skip pencil buttons; the skip button shows and hides with it.
#include "ui/base_window_controller.h"

namespace pb {

class BaseUiItem;

class GetButtonsWindow : public BaseWindowController {
 public:
  BaseUiItem* _getPencilButton = nullptr;
  BaseUiItem* _skipPencilButton = nullptr;

  void Show() override;
  void Hide() override;
};

}  // namespace pb
