/*
 * Runs blits and pixel readbacks on the current device and hands out its statistics and built-in
 * shaders. Both Blit overloads end in BlitWithin, which clips the rectangle, picks the target or a
 * scratch texture to draw into, draws the quad, then moves the scratch result into the target by a
 * swap or a copy. Blits and readbacks bind framebuffers themselves and leave the screen's bound
 * when they finish.
 */
#include "platform/render/graphics.h"

#include <cstring>
#include <optional>

#include "platform/render/draw.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace pb::graphics {
namespace {

constexpr PixelSize kScreenWithoutContext{540, 960};

// Reads the bound framebuffer into RGB24, top row first (GL gives the bottom row first).
Image ReadBound(PixelSize size) {
  Image image = Image::Blank(size.width, size.height, ImageFormat::rgb24);
  if (image.empty()) return image;
  // Read as RGBA because OpenGL ES guarantees that format with unsigned bytes for ordinary colour
  // buffers, but not RGB.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.width) *
                                 static_cast<std::size_t>(size.height) * 4);
  // The buffer has no room for row padding; an alignment of 8 would pad rows of odd width and
  // write past its end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  const auto width = static_cast<std::size_t>(size.width);
  for (int y = 0; y < size.height; ++y) {
    // Flips the rows: with a height of 4, image row 0 comes from GL row 3 and image row 3 from GL
    // row 0.
    const std::uint8_t* from = rgba.data() + static_cast<std::size_t>(size.height - 1 - y) * width * 4;
    std::uint8_t* to = image.pixels.data() + static_cast<std::size_t>(y) * width * 3;
    for (std::size_t x = 0; x < width; ++x) std::memcpy(to + x * 3, from + x * 4, 3);
  }
  return image;
}

// Whether drawing into the target would also read it (GL cannot do both at once).
bool ReadsTarget(const Texture& source, const Material& material, const RenderTexture& target) {
  // The source is bound as "_MainTex", so it is only read when the shader samples that.
  static const int mainTexture = Material::PropertyToID("_MainTex");
  if (&source == &target && material.shader()->HasProperty(Material::PropertyName(mainTexture))) return true;
  // Goes by the shader's uniforms, not the material's properties, so a texture stored under a name
  // the shader lacks does not force a scratch draw.
  for (const auto& uniform : material.shader()->uniforms()) {
    const Texture* bound = material.GetTexture(uniform.propertyId).get();
    if (bound == &target) return true;
  }
  return false;
}

}  // namespace

bool HasContext() { return detail::GpuDevice::Current() != nullptr; }

PixelSize ScreenSize() {
  const detail::GpuDevice* device = detail::GpuDevice::Current();
  return device ? device->screenSize() : kScreenWithoutContext;
}

namespace {

// A blit of the whole target (no rectangle) or of a rectangle of it.
void BlitWithin(const Texture& source, RenderTexture& target, const Material& material,
                std::optional<IntRect> within) {
  detail::GpuDevice* device = detail::GpuDevice::Require("Blit");
  // A missing shader or a target that is no longer live leaves the target as it was.
  if (device == nullptr || !material.shader() || !target.IsLive()) return;
  if (within) {
    const IntRect whole{0, 0, target.width(), target.height()};
    // Clipping gives the exact area for the tests, the change mark and the copy below. In a 100 x
    // 50 target, {-10, 40, 30, 20} becomes {0, 40, 20, 10}.
    within = Intersection(*within, whole);
    if (within->empty()) return;
    if (*within == whole) within.reset();  // a whole blit: through the scratch, a swap and no copy back
  }
  const bool throughScratch = ReadsTarget(source, material, target);
  // The scratch shares the target's description, so the viewport and rectangle fit either one.
  RenderTexture& drawInto = throughScratch ? device->Scratch(target.description()) : target;

  glBindFramebuffer(GL_FRAMEBUFFER, drawInto.framebufferHandle());
  glViewport(0, 0, drawInto.width(), drawInto.height());
  // State left on by earlier draws would otherwise blend, reject or cull the quad.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (within) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(within->x, within->y, within->width, within->height);
  }
  DrawRequest request;
  request.mesh = &device->BlitQuad();
  request.material = &material;
  request.mainTexture = &source;
  detail::ExecuteDraw(*device, request, Mat4::Identity(), drawInto.size());
  // Left on, the scissor would also limit whatever is drawn next.
  if (within) glDisable(GL_SCISSOR_TEST);
  // The change is recorded on the target even when the pixels went to the scratch, which callers
  // never see.
  target.MarkContentChanged(within.value_or(IntRect{0, 0, target.width(), target.height()}));
  if (throughScratch && within) {
    // The scratch holds the new pixels only within the rectangle: copy them across.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawInto.framebufferHandle());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebufferHandle());
    // This call takes opposite corners, not a size, hence xMax and yMax. Equal rectangles make it
    // a one-to-one copy.
    glBlitFramebuffer(within->x, within->y, within->xMax(), within->yMax(), within->x, within->y,
                      within->xMax(), within->yMax(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else if (throughScratch) {
    // The scratch takes the target's old pixels here, so its contents mean nothing to the next
    // user.
    target.SwapContents(drawInto);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void Blit(const Texture& source, RenderTexture& target, const Material& material) {
  BlitWithin(source, target, material, std::nullopt);
}

// An empty rectangle draws nothing; it does not stand for the whole target.
void Blit(const Texture& source, RenderTexture& target, const Material& material, IntRect within) {
  BlitWithin(source, target, material, within);
}

Image ReadPixels(const RenderTexture& source) {
  // Without a device or a live source the result is a black image that still has the source's
  // size.
  detail::GpuDevice* device = detail::GpuDevice::Require("ReadPixels");
  if (device == nullptr || !source.IsLive())
    return Image::Blank(source.width(), source.height(), ImageFormat::rgb24);
  glBindFramebuffer(GL_FRAMEBUFFER, source.framebufferHandle());
  Image image = ReadBound(source.size());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

Image ReadScreen() {
  detail::GpuDevice* device = detail::GpuDevice::Require("ReadScreen");
  // No device means no size to go by, so the image is 0 x 0.
  if (device == nullptr) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadBound(device->screenSize());
}

// Uses Current, not Require, so asking without a context is allowed and gives fresh statistics.
RenderStats CurrentStats() {
  const detail::GpuDevice* device = detail::GpuDevice::Current();
  return device ? device->stats() : RenderStats{};
}

void ResetStats() {
  if (detail::GpuDevice* device = detail::GpuDevice::Current()) device->stats() = {};
}

std::shared_ptr<Material> CreateDefaultSpriteMaterial() {
  detail::GpuDevice* device = detail::GpuDevice::Require("CreateDefaultSpriteMaterial");
  // Without a device the material is still returned, with a null shader, and Blit skips such a
  // material.
  return std::make_shared<Material>(device ? device->SpriteShader() : nullptr, "default sprite");
}

std::shared_ptr<Material> CreateUnlitColorMaterial(Color color) {
  detail::GpuDevice* device = detail::GpuDevice::Require("CreateUnlitColorMaterial");
  auto material = std::make_shared<Material>(device ? device->UnlitShader() : nullptr, "unlit colour");
  material->SetColor("_Color", color);
  return material;
}

}  // namespace pb::graphics
