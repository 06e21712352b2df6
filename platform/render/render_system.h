#pragma once
// Draws the every-frame cameras at the end of each engine frame and presents the result.
#include <vector>

#include "platform/events.h"
#include "platform/render/render_stats.h"
#include "platform/render/screen_recorder.h"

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
  //
  // Where the screen keeps its image after a present (headless runs), only what changed is redrawn: the
  // screen draws are compared with the last frame's (meshes, materials and their values, the contents of
  // their textures, matrices, tints, scissors), and the frame draws only within the rectangle of those
  // that changed; a frame with no change is neither drawn nor presented. Same pixels as a whole redraw.
  void RenderFrame();

  // Off: every frame is drawn whole. So it is while OnFrameRendered has subscribers.
  bool skipUnchangedFrames = true;

  // After the frame is drawn, before it is presented.
  Event<>& OnFrameRendered() { return _onFrameRendered; }
  // Draws and pixels of the last finished frame, on-demand renders and blits included.
  const RenderStats& lastFrameStats() const { return _lastFrameStats; }

 private:
  Engine& _engine;
  GraphicsContext& _context;
  Event<> _onFrameRendered;
  RenderStats _lastFrameStats;
  std::vector<detail::ScreenRecorder::Piece> _lastPieces;
  Subscription _frameEnd;
};

}  // namespace pb
