/*
 * Wraps a colour texture in a framebuffer, with a depth renderbuffer if asked for. Create
 * allocates the texture storage first, then attaches it to a new framebuffer and clears it. The
 * framebuffer and depth names are tied to the context that made them, and they move together with
 * the storage in SwapContents.
 */
#include "platform/render/render_texture.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "platform/error_log.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_device.h"
#include "platform/render/png.h"

namespace pb {

RenderTexture::RenderTexture(const RenderTextureDesc& desc)
    : Texture({desc.width, desc.height}, desc.format, desc.filter), _hasDepth(desc.depth) {}

// Runs before the Texture base is destroyed, so the framebuffer goes before the texture part it
// draws into.
RenderTexture::~RenderTexture() { DeleteFramebuffer(); }

std::shared_ptr<RenderTexture> RenderTexture::Create(const RenderTextureDesc& desc) {
  assert(desc.width > 0 && desc.height > 0 && desc.width <= kMaxImageSide && desc.height <= kMaxImageSide &&
         "render texture size out of range");
  RenderTextureDesc safe = desc;
  // Where asserts are compiled out, a bad size is pulled into range: 0 becomes 1, and 5000 becomes
  // 4096.
  safe.width = std::clamp(desc.width, 1, kMaxImageSide);
  safe.height = std::clamp(desc.height, 1, kMaxImageSide);
  // The constructor is private, which std::make_shared could not call.
  std::shared_ptr<RenderTexture> texture(new RenderTexture(safe));
  texture->Allocate(nullptr);
  // Must follow Allocate, since it attaches the texture's native handle.
  texture->CreateFramebuffer();
  return texture;
}

std::shared_ptr<RenderTexture> RenderTexture::CreateLike(const RenderTexture& other) {
  return Create(other.description());
}

RenderTextureDesc RenderTexture::description() const {
  return {.width = width(), .height = height(), .format = format(), .depth = _hasDepth, .filter = filter()};
}

void RenderTexture::CreateFramebuffer() {
  detail::GpuDevice* device = detail::GpuDevice::Require("creating a render texture");
  if (device == nullptr) return;
  _contextAlive = device->Lifetime();
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, nativeHandle(), 0);
  if (_hasDepth) {
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width(), height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // An incomplete framebuffer is only logged; the caller still receives the texture.
  if (status != GL_FRAMEBUFFER_COMPLETE)
    LogError("render texture " + std::to_string(width()) + "x" + std::to_string(height()) +
             " is incomplete (GL status " + std::to_string(status) + ")");
  glClearColor(0, 0, 0, 0);
  glClearDepthf(1);
  // glClear obeys the depth mask, so a mask left off by an earlier draw would keep the depth
  // buffer from being cleared to 1, the farthest value.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | (_hasDepth ? GL_DEPTH_BUFFER_BIT : 0));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTexture::DeleteFramebuffer() {
  if (_contextAlive.expired()) return;
  if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
  if (_depthBuffer != 0) glDeleteRenderbuffers(1, &_depthBuffer);
}

// The objects keep their identity, so whoever holds a pointer to one sees the other's pixels
// afterwards. Each framebuffer has its colour texture attached and must travel with it.
// `_hasDepth` is not swapped, which is why both sides must agree on it.
void RenderTexture::SwapContents(RenderTexture& other) {
  assert(_hasDepth == other._hasDepth && "swapping render textures of different descriptions");
  SwapStorage(other);
  std::swap(_framebuffer, other._framebuffer);
  std::swap(_depthBuffer, other._depthBuffer);
  std::swap(_contextAlive, other._contextAlive);
}

}  // namespace pb
