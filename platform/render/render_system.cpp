#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/graphics_context.h"
#include "platform/render/scene_renderers.h"
#include "platform/ui/canvas.h"

namespace pb {

RenderSystem::RenderSystem(Engine& engine, GraphicsContext& context)
    : _engine(engine),
      _context(context),
      _frameEnd(engine.OnFrameEnd().Subscribe([this] { RenderFrame(); })) {}

void RenderSystem::RenderFrame() {
  std::vector<Camera*> cameras = detail::ActiveCameras(_engine);
  std::erase_if(cameras, [](const Camera* camera) { return !camera->renderEveryFrame; });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The screen starts black, unless the first camera that draws on it clears all of it anyway: a
  // full-screen clear less per frame on a software rasteriser.
  const auto firstOnScreen = std::find_if(cameras.begin(), cameras.end(),
                                          [](const Camera* camera) { return !camera->targetTexture; });
  if (firstOnScreen == cameras.end() || (*firstOnScreen)->clearFlags != CameraClear::solidColor) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const PixelSize screen = _context.drawableSize();
    glViewport(0, 0, screen.width, screen.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : cameras) camera->Render();
  RenderScreenCanvases(_engine);  // the interface, over what the cameras drew

  _onFrameRendered.Raise();
  _context.Present();
  _lastFrameStats = graphics::CurrentStats();
  graphics::ResetStats();
}

}  // namespace pb
