#pragma once
// Draws the every-frame cameras at the end of each engine frame and presents the result.
#include "platform/events.h"
#include "platform/render/render_stats.h"

namespace pb {

class Engine;
class GraphicsContext;

class RenderSystem {
 public:
  // Hooks into engine.OnFrameEnd(); both must outlive this object.
  RenderSystem(Engine& engine, GraphicsContext& context);
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // What the frame-end hook does: clear the screen to black (unless the first camera drawn on the
  // screen clears it), draw the active, enabled cameras with renderEveryFrame in depth order, then the
  // screen canvases (platform/ui/canvas.h), raise OnFrameRendered (read the screen there), present, and
  // keep the frame's statistics.
  void RenderFrame();

  // After the frame is drawn, before it is presented.
  Event<>& OnFrameRendered() { return _onFrameRendered; }
  // Draws and pixels of the last finished frame, on-demand renders and blits included.
  const RenderStats& lastFrameStats() const { return _lastFrameStats; }

 private:
  Engine& _engine;
  GraphicsContext& _context;
  Event<> _onFrameRendered;
  RenderStats _lastFrameStats;
  Subscription _frameEnd;
};

}  // namespace pb
