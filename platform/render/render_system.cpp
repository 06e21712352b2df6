#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/graphics.h"
#include "platform/render/graphics_context.h"
#include "platform/render/scene_renderers.h"
#include "platform/render/screen_recorder.h"
#include "platform/ui/canvas.h"

namespace pb {

RenderSystem::RenderSystem(Engine& engine, GraphicsContext& context)
    : _engine(engine),
      _context(context),
      _frameEnd(engine.OnFrameEnd().Subscribe([this] { RenderFrame(); })) {}

void RenderSystem::RenderFrame() {
  detail::GpuDevice* device = detail::GpuDevice::Current();
  if (device == nullptr) return;
  detail::ScreenRecorder recorder;
  device->SetScreenRecorder(&recorder);
  std::vector<Camera*> cameras = detail::ActiveCameras(_engine);
  std::erase_if(cameras, [](const Camera* camera) { return !camera->renderEveryFrame; });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The screen starts black, unless the first camera that draws on it clears all of it anyway: a
  // full-screen clear less per frame on a software rasteriser.
  const auto firstOnScreen = std::find_if(cameras.begin(), cameras.end(),
                                          [](const Camera* camera) { return !camera->targetTexture; });
  const PixelSize screen = _context.drawableSize();
  const IntRect wholeScreen{0, 0, screen.width, screen.height};
  if (firstOnScreen == cameras.end() || (*firstOnScreen)->clearFlags != CameraClear::solidColor) {
    recorder.AddPiece({/*identity=*/1, /*fingerprint=*/1, wholeScreen});
    recorder.Defer([device, wholeScreen] {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, wholeScreen.width, wholeScreen.height);
      const IntRect damage = device->screenDamage();
      if (!damage.empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(damage.x, damage.y, damage.width, damage.height);
      }
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
    });
  }
  for (Camera* camera : cameras) camera->Render();  // onto the screen: recorded
  RenderScreenCanvases(_engine);                    // the interface, over what the cameras drew
  device->SetScreenRecorder(nullptr);

  // Whoever reads the frame gets all of it drawn; so does a screen that loses its image when presented.
  const bool partial =
      skipUnchangedFrames && _context.KeepsImageAfterPresent() && _onFrameRendered.SubscriberCount() == 0;
  const IntRect changed = partial ? detail::ChangedRect(_lastPieces, recorder.pieces(), screen) : wholeScreen;
  _lastPieces = recorder.pieces();
  if (!changed.empty()) {  // else the screen still shows this very frame
    device->SetScreenDamage(changed == wholeScreen ? IntRect{} : changed);
    recorder.Replay();
    device->SetScreenDamage({});
    _onFrameRendered.Raise();
    _context.Present();
  }
  _lastFrameStats = graphics::CurrentStats();
  _lastFrameStats.screenPixelsRedrawn = std::int64_t{changed.width} * changed.height;
  graphics::ResetStats();
}

}  // namespace pb
