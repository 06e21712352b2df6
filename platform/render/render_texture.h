#pragma once
// A texture that cameras and blits can draw into (a framebuffer with a colour texture and, optionally,
// a 24-bit depth buffer).
#include <memory>

#include "platform/render/texture.h"

namespace pb {

// Builds from {} plus the fields that differ: RenderTextureDesc{.width = 512, .height = 512, .depth = true}.
struct RenderTextureDesc {
  int width = 256;
  int height = 256;
  TextureFormat format = TextureFormat::rgba8;
  bool depth = false;  // a 24-bit depth buffer
  FilterMode filter = FilterMode::linear;
};

class RenderTexture final : public Texture {
 public:
  // Contents start cleared to zero. Sizes must be positive and at most kMaxImageSide.
  static std::shared_ptr<RenderTexture> Create(const RenderTextureDesc& desc);
  // A new texture made from the other's description (same size, format, depth and filter).
  static std::shared_ptr<RenderTexture> CreateLike(const RenderTexture& other);

  ~RenderTexture() override;

  RenderTextureDesc description() const;
  bool hasDepth() const { return _hasDepth; }

  unsigned framebufferHandle() const { return _framebuffer; }

  // Exchanges the GPU storage of two textures of one description (the renderer's self-blit).
  void SwapContents(RenderTexture& other);

 private:
  explicit RenderTexture(const RenderTextureDesc& desc);
  void CreateFramebuffer();
  void DeleteFramebuffer();

  bool _hasDepth;
  unsigned _framebuffer = 0;
  unsigned _depthBuffer = 0;
  std::weak_ptr<const void> _contextAlive;
};

}  // namespace pb
