#pragma once
// What the renderer keeps per GL context: the context's lifetime token, the screen size, the frame's
// statistics, and the built-in resources (white texture, blit quad, built-in shaders, blit scratch
// textures). The GraphicsContext owns the one device and makes it current; GL itself has one current
// context per thread, and this mirrors it for the renderer's own code.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/geometry_types.h"
#include "platform/render/render_stats.h"
#include "platform/render/render_texture.h"

namespace pb {

class Material;
class Mesh;
class Shader;
class Texture;

namespace detail {

class DrawProbe;
class ScreenRecorder;

class GpuDevice {
 public:
  explicit GpuDevice(PixelSize screenSize);
  GpuDevice(const GpuDevice&) = delete;
  GpuDevice& operator=(const GpuDevice&) = delete;
  ~GpuDevice();

  static GpuDevice* Current();
  // The current device; asserts (and logs, naming `what`) when there is none, then gives null.
  static GpuDevice* Require(const char* what);

  // Expires when the context goes: GPU objects delete their GL names only while it lives.
  std::weak_ptr<const void> Lifetime() const { return _alive; }

  PixelSize screenSize() const { return _screenSize; }
  void SetScreenSize(PixelSize size) { _screenSize = size; }
  RenderStats& stats() { return _stats; }
  const RenderStats& stats() const { return _stats; }

  const Texture& WhiteTexture();
  Mesh& BlitQuad();
  const std::shared_ptr<Shader>& SpriteShader();
  const std::shared_ptr<Shader>& UnlitShader();
  const std::shared_ptr<Material>& DefaultSpriteMaterial();
  // A spare render texture of this description, for drawing into a texture that is also read.
  RenderTexture& Scratch(const RenderTextureDesc& desc);

  // While set, draws onto the screen are recorded there instead of drawn (the RenderSystem's frame).
  ScreenRecorder* screenRecorder() const { return _screenRecorder; }
  void SetScreenRecorder(ScreenRecorder* recorder) { _screenRecorder = recorder; }
  // The part of the screen the frame's screen draws are limited to (a scissor); empty: all of it.
  IntRect screenDamage() const { return _screenDamage; }
  void SetScreenDamage(IntRect damage) { _screenDamage = damage; }
  // While set, called around every draw call (measuring tools).
  DrawProbe* drawProbe() const { return _drawProbe; }
  void SetDrawProbe(DrawProbe* probe) { _drawProbe = probe; }

 private:
  std::shared_ptr<const int> _alive;  // first member: it outlives the resources below
  PixelSize _screenSize;
  RenderStats _stats;
  std::shared_ptr<Texture> _white;
  std::unique_ptr<Mesh> _blitQuad;
  std::shared_ptr<Shader> _spriteShader;
  std::shared_ptr<Shader> _unlitShader;
  std::shared_ptr<Material> _defaultSpriteMaterial;
  std::vector<std::shared_ptr<RenderTexture>> _scratch;
  ScreenRecorder* _screenRecorder = nullptr;
  IntRect _screenDamage;
  DrawProbe* _drawProbe = nullptr;
};

}  // namespace detail
}  // namespace pb
