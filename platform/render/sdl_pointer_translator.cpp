/*
 * Maps each SDL event to at most one down, move or up pushed to the pointer. The state kept
 * between calls, a mouse flag or a finger's ids, decides which events count: a down sets it only
 * while both are clear, moves and ups need it set, and an up clears it. Events must therefore
 * arrive in the order they happened.
 */
#include "platform/render/sdl_pointer_translator.h"

#include <SDL.h>

#include "platform/pointer_input.h"

namespace pb::detail {
namespace {

PointerEvent At(PointerEvent::Kind kind, float x, float y) { return {kind, {x, y}}; }

}  // namespace

void SdlPointerTranslator::Translate(const SDL_Event& event, PixelSize windowSize, PointerInput& pointer) {
  const bool tracking = _mouseDown || _finger.has_value();
  auto isTrackedFinger = [&](const SDL_TouchFingerEvent& touch) {
    // Both ids must match, because a finger id belongs to its touch device.
    return _finger && _finger->touch == touch.touchId && _finger->finger == touch.fingerId;
  };
  auto fingerPoint = [&](const SDL_TouchFingerEvent& touch, PointerEvent::Kind kind) {
    // Touch positions run from 0 to 1: x 0.25 in a window 800 wide becomes 200.
    return At(kind, touch.x * static_cast<float>(windowSize.width),
              touch.y * static_cast<float>(windowSize.height));
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Without the SDL_TOUCH_MOUSEID test, the mouse event made from a touch could be tracked as
      // the mouse, and the finger itself would then be ignored.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || tracking)
        return;
      _mouseDown = true;
      pointer.Push(At(PointerEvent::Kind::down, static_cast<float>(event.button.x),
                      static_cast<float>(event.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return;
      pointer.Push(At(PointerEvent::Kind::move, static_cast<float>(event.motion.x),
                      static_cast<float>(event.motion.y)));
      return;
    case SDL_MOUSEBUTTONUP:
      // This also drops the release of a click that began while a finger was tracked, so no up is
      // pushed without its down.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown)
        return;
      _mouseDown = false;
      pointer.Push(
          At(PointerEvent::Kind::up, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return;
    case SDL_FINGERDOWN:
      if (tracking) return;
      _finger = Finger{event.tfinger.touchId, event.tfinger.fingerId};
      pointer.Push(fingerPoint(event.tfinger, PointerEvent::Kind::down));
      return;
    case SDL_FINGERMOTION:
      if (isTrackedFinger(event.tfinger)) pointer.Push(fingerPoint(event.tfinger, PointerEvent::Kind::move));
      return;
    case SDL_FINGERUP:
      if (!isTrackedFinger(event.tfinger)) return;
      _finger.reset();
      pointer.Push(fingerPoint(event.tfinger, PointerEvent::Kind::up));
      return;
    default:
      return;
  }
}

}  // namespace pb::detail
