#pragma once
// The single holder of the current drawing colour.
#include "platform/events.h"
#include "platform/math.h"

namespace pb {

class ColoringService {
 public:
  Event<pb::Color> OnNewColorChosen;

  pb::Color CurrentColor() const { return _currentColor; }
  // The colour becomes current with alpha 1, and everyone is told at once.
  void ChooseNewColor(pb::Color newColor) {
    _currentColor = newColor.WithAlpha(1);
    OnNewColorChosen.Raise(_currentColor);
  }

 private:
  pb::Color _currentColor = pb::Color::White();
};

}  // namespace pb
