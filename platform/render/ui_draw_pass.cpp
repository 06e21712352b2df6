/*
 * Draws a list of interface commands either at once or by way of the screen recorder.
 * ExecuteUIDraws picks the path: a texture target, or a device without a recorder, goes straight
 * to DrawNow, while screen draws with a recorder are described piece by piece in Record and then
 * deferred as one DrawNow call. Both paths take their matrix from PixelsToClip, so the recorded
 * rectangles match where the later draw lands. On the deferred path the returned count is a
 * prediction by WillDraw.
 */
#include "platform/render/ui_draw_pass.h"

#include <algorithm>

#include "platform/render/draw.h"
#include "platform/render/fingerprint.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/screen_recorder.h"
#include "platform/render/shader.h"

namespace pb::detail {
namespace {

// Whether DrawNow will draw a command, without drawing it.
bool WillDraw(GpuDevice& device, const UIDrawCommand& command) {
  const DrawRequest& request = command.request;
  const Shader* shader = request.material ? request.material->shader().get() : nullptr;
  return shader != nullptr && shader->IsLive() && request.mesh != nullptr &&
         !request.mesh->indices().empty() && request.mesh->IsValid() &&
         !InvisibleWhenBlended(device, request);
}

// Moves the lower-left origin to the centre, then scales by half the size: in an 800 x 600 target,
// pixel (0, 0) becomes (-400, -300) and lands on the clip corner (-1, -1).
Mat4 PixelsToClip(PixelSize targetSize) {
  const float width = static_cast<float>(targetSize.width), height = static_cast<float>(targetSize.height);
  return Mat4::Orthographic(width / 2, height / 2, -1, 1) * Mat4::Translation({-width / 2, -height / 2, 0});
}

void Record(ScreenRecorder& recorder, PixelSize targetSize, const std::vector<UIDrawCommand>& commands) {
  const Mat4 pixelsToClip = PixelsToClip(targetSize);
  for (const UIDrawCommand& command : commands) {
    const DrawRequest& request = command.request;
    if (request.mesh == nullptr) continue;
    IntRect rect = ClippedScreenRect(pixelsToClip * request.model, request.mesh->LocalBounds(), targetSize);
    if (command.clipped) rect = Intersection(rect, command.scissor);
    ScreenRecorder::Piece piece = ScreenPiece(request, rect, targetSize);
    Fingerprint fingerprint;
    fingerprint.Add(piece.fingerprint);
    // Clipping is part of the fingerprint, so a command whose scissor alone changes gets a
    // different value. The rectangle counts only when it is in use.
    fingerprint.Add(command.clipped);
    if (command.clipped) fingerprint.Add(command.scissor);
    piece.fingerprint = fingerprint.value();
    recorder.AddPiece(piece);
  }
}

int DrawNow(GpuDevice& device, RenderTexture* target, PixelSize targetSize,
            const std::vector<UIDrawCommand>& commands) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebufferHandle() : 0);
  glViewport(0, 0, targetSize.width, targetSize.height);
  if (target) target->MarkContentChanged();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so coverage adds up in the target: alpha 0.5 over an
  // empty pixel leaves 0.5, where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // On the screen, a frame that redraws only what changed limits every draw to that rectangle.
  const IntRect damage = target ? IntRect{} : device.screenDamage();
  const Mat4 pixelsToClip = PixelsToClip(targetSize);
  const int drawsBefore = device.stats().drawCalls;
  bool scissorOn = false;
  IntRect scissor{};
  // The first scissored draw must set the box even when it wants the zero rectangle that `scissor`
  // starts with.
  bool scissorKnown = false;
  for (const UIDrawCommand& command : commands) {
    if (InvisibleWhenBlended(device, command.request)) continue;
    const bool clipped = command.clipped || !damage.empty();
    IntRect wanted = command.clipped ? command.scissor : damage;
    // A clipped command in a partial redraw must stay inside both rectangles: columns 0 to 100 and
    // 60 to 200 leave 60 to 100.
    if (command.clipped && !damage.empty()) wanted = Intersection(command.scissor, damage);
    // GL is touched only on a change. As scissorOn starts false, the scissor test has to be off on
    // entry.
    if (clipped != scissorOn) {
      scissorOn = clipped;
      if (scissorOn)
        glEnable(GL_SCISSOR_TEST);
      else
        glDisable(GL_SCISSOR_TEST);
    }
    if (scissorOn && (!scissorKnown || wanted != scissor)) {
      scissor = wanted;
      scissorKnown = true;
      glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    }
    ExecuteDraw(device, command.request, pixelsToClip, targetSize);
  }
  if (scissorOn) glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return device.stats().drawCalls - drawsBefore;
}

}  // namespace

int ExecuteUIDraws(RenderTexture* target, PixelSize targetSize, const std::vector<UIDrawCommand>& commands) {
  if (commands.empty()) return 0;
  GpuDevice* device = GpuDevice::Require("drawing the interface");
  if (device == nullptr) return 0;
  if (target != nullptr && !target->IsLive()) return 0;
  ScreenRecorder* recorder = device->screenRecorder();
  if (target != nullptr || recorder == nullptr) return DrawNow(*device, target, targetSize, commands);
  Record(*recorder, targetSize, commands);
  // The commands are captured by value because the caller's vector may be gone when this runs. The
  // device is captured as a pointer and must outlive the deferred call.
  recorder->Defer([device, targetSize, commands] { DrawNow(*device, nullptr, targetSize, commands); });
  return static_cast<int>(
      std::count_if(commands.begin(), commands.end(),
                    [device](const UIDrawCommand& command) { return WillDraw(*device, command); }));
}

}  // namespace pb::detail
