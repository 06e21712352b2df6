#pragma once
// A progress item: a bar that fills up in a colour and, in its final state, a closing picture in the same
// colour in place of the bar.
#include "platform/math.h"
#include "ui/base_window_controller.h"

namespace pb {

class GameObject;
class UIImageElement;

class ProgressItemUIController : public BaseWindowController {
 public:
  // Authored.
  GameObject* progressObject = nullptr;
  UIImageElement* fillImage = nullptr;
  GameObject* finalObject = nullptr;
  UIImageElement* finalImage = nullptr;

  // The bar's fill, 0..1.
  void SetProgress(float value);
  // True: the bar, false: the final picture.
  void SetState(bool state);
  Color CurrentColor() const { return _currentColor; }
  // Tints the bar's fill and the final picture.
  void SetCurrentColor(Color color);
  // Moves the final picture to local x `xPos` (y kept) and gives it `size`.
  void ResetTransform(float xPos, Vec2 size);

 private:
  Color _currentColor = Color::White();
};

}  // namespace pb
