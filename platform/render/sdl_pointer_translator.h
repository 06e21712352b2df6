#pragma once
// Turns SDL mouse and touch events into the game's single tracked pointer. Whichever goes down first, the
// left mouse button or a finger, is tracked until it is released; everything else is ignored meanwhile,
// and so are the mouse events SDL makes from touches. Moves are reported only while the pointer is down.
#include <cstdint>
#include <optional>

#include "platform/render/geometry_types.h"

union SDL_Event;

namespace pb {

class PointerInput;

namespace detail {

class SdlPointerTranslator {
 public:
  // Window pixels from the top left; touches come normalised and are scaled by the window size.
  void Translate(const SDL_Event& event, PixelSize windowSize, PointerInput& pointer);

 private:
  struct Finger {
    std::int64_t touch;
    std::int64_t finger;
  };
  bool _mouseDown = false;
  std::optional<Finger> _finger;
};

}  // namespace detail
}  // namespace pb
