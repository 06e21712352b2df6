#include "platform/render/ui_draw_pass.h"

#include "platform/render/draw.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/render_texture.h"

namespace pb::detail {

int ExecuteUIDraws(RenderTexture* target, PixelSize targetSize, const std::vector<UIDrawCommand>& commands) {
  if (commands.empty()) return 0;
  GpuDevice* device = GpuDevice::Require("drawing the interface");
  if (device == nullptr) return 0;
  if (target != nullptr && !target->IsLive()) return 0;
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebufferHandle() : 0);
  glViewport(0, 0, targetSize.width, targetSize.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const float width = static_cast<float>(targetSize.width), height = static_cast<float>(targetSize.height);
  const Mat4 pixelsToClip =
      Mat4::Orthographic(width / 2, height / 2, -1, 1) * Mat4::Translation({-width / 2, -height / 2, 0});
  const int drawsBefore = device->stats().drawCalls;
  bool scissorOn = false;
  IntRect scissor{};
  bool scissorKnown = false;
  for (const UIDrawCommand& command : commands) {
    if (command.clipped != scissorOn) {
      scissorOn = command.clipped;
      if (scissorOn)
        glEnable(GL_SCISSOR_TEST);
      else
        glDisable(GL_SCISSOR_TEST);
    }
    if (scissorOn && (!scissorKnown || command.scissor != scissor)) {
      scissor = command.scissor;
      scissorKnown = true;
      glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    }
    ExecuteDraw(*device, command.request, pixelsToClip, targetSize);
  }
  if (scissorOn) glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return device->stats().drawCalls - drawsBefore;
}

}  // namespace pb::detail
