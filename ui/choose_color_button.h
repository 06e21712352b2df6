#pragma once
// One colour button of the colour choice: a click makes its colour the drawing colour.
#include "platform/events.h"
#include "platform/math.h"
#include "ui/button_controller.h"

namespace pb {

class AudioService;
class ClassicLevelService;
class ColoringService;
class Container;
class UIImageElement;

class ChooseColorButton : public ButtonController {
 public:
  // Whether this button carries the current path's own colour.
  bool trueColorButton = false;
  // The image that shows the colour; the image on the button's own object when none is set.
  UIImageElement* swatch = nullptr;

  void Inject(Container& container) override;
  void Construct(ColoringService& coloringService, ClassicLevelService& classicLevelService,
                 AudioService& audioService);

  void OnAwake() override;
  void ClickSound() override;
  void SetButtonColor(pb::Color color, bool isTrueColor);
  pb::Color ButtonColor() const { return _color; }

 private:
  pb::Color _color = pb::Color::White();
  ColoringService* _coloringService = nullptr;
  ClassicLevelService* classicLevelService = nullptr;
  AudioService* _colorSound = nullptr;
  SubscriptionBag _clicks;
};

}  // namespace pb
