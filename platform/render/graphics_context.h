#pragma once
// The window and its OpenGL ES 3.0 context. One at a time; every texture, shader and draw needs it.
// Headless runs use SDL's offscreen driver (unless SDL_VIDEODRIVER says otherwise): a real GLES context
// on the software rasteriser, with no display.
#include <memory>
#include <string>

#include "platform/render/geometry_types.h"

namespace pb {

class PointerInput;

// Set to "core" in the environment, Create opens a desktop OpenGL 4.5 core context instead of OpenGL ES
// 3.0 (native builds): for benchmarks that count the GPU's work with pipeline-statistics queries.
inline constexpr const char* kGlProfileVariable = "PENCILBOX_GL_PROFILE";

struct WindowSettings {
  int width = 540;
  int height = 960;
  bool headless = false;
  // Mesa runs the GL commands on a thread of its own, the render thread an engine would have: on the
  // software rasteriser most of a draw's cost then leaves the game's thread. Off by default: headless
  // test runs keep the driver's simpler single-threaded path.
  bool driverThread = false;
  std::string title = "Pencilbox";
};

class GraphicsContext {
 public:
  // Null with the reason in `error` (no video driver, no GLES 3.0, a context already open).
  static std::unique_ptr<GraphicsContext> Create(const WindowSettings& settings, std::string& error);

  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;
  ~GraphicsContext();

  // Pixels of the default framebuffer (the window's size: high-density scaling is not requested).
  PixelSize drawableSize() const;
  const char* videoDriver() const;

  // Shows the frame drawn so far.
  void Present();
  // Whether the screen still holds the last frame's image after a present, so a frame may redraw only
  // part of it: headless runs (an offscreen surface, never swapped).
  bool KeepsImageAfterPresent() const;

  // Turns waiting mouse and touch events into pointer events (window pixels from the top left). One
  // touch is tracked: the first finger down until it lifts; other fingers, and the mouse events SDL makes
  // from touches, are ignored. False once the window has been asked to close.
  bool PumpEvents(PointerInput& pointer);

 private:
  struct Parts;
  explicit GraphicsContext(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> _parts;
};

}  // namespace pb
