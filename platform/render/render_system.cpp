#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/graphics_context.h"
#include "platform/render/scene_renderers.h"

namespace pb {

RenderSystem::RenderSystem(Engine& engine, GraphicsContext& context)
    : _engine(engine),
      _context(context),
      _frameEnd(engine.OnFrameEnd().Subscribe([this] { RenderFrame(); })) {}

void RenderSystem::RenderFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const PixelSize screen = _context.drawableSize();
  glViewport(0, 0, screen.width, screen.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<Camera*> cameras = detail::ActiveCameras(_engine);
  std::erase_if(cameras, [](const Camera* camera) { return !camera->renderEveryFrame; });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) camera->Render();

  _onFrameRendered.Raise();
  _context.Present();
  _lastFrameStats = graphics::CurrentStats();
  graphics::ResetStats();
}

}  // namespace pb
