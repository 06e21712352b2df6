/*
 * Holds one process-wide pointer to the current device, set by the constructor and cleared by the
 * destructor, which Current and Require hand out. The resource getters build their object on the
 * first request and keep it, so later calls return the same one. DefaultSpriteMaterial goes
 * through SpriteShader, so asking for the material can build the shader too.
 */
#include "platform/render/gpu_device.h"

#include <cassert>
#include <string>

#include "platform/error_log.h"
#include "platform/render/builtin_shaders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace pb::detail {
namespace {

GpuDevice* g_current = nullptr;

// Gives null after logging when the build fails and asserts are off; the getters then find their
// pointer still null and try again on the next call.
std::shared_ptr<Shader> BuiltinShader(const char* name, std::string_view fragmentSource) {
  std::string error;
  auto shader = Shader::Create(name, kStandardVertexShader, fragmentSource, error);
  assert(shader && "a built-in shader failed to build");
  if (!shader) LogError(error);
  return shader;
}

}  // namespace

GpuDevice::GpuDevice(PixelSize screenSize) : _alive(std::make_shared<const int>(0)), _screenSize(screenSize) {
  assert(g_current == nullptr && "one graphics device at a time");
  g_current = this;
}

// The body runs before the members are destroyed, so Current already gives null while the
// resources are released.
GpuDevice::~GpuDevice() {
  if (g_current == this) g_current = nullptr;
}

GpuDevice* GpuDevice::Current() { return g_current; }

GpuDevice* GpuDevice::Require(const char* what) {
  assert(g_current != nullptr && "no graphics context: create a GraphicsContext first");
  if (g_current == nullptr) LogError(std::string(what) + " needs a graphics context");
  return g_current;
}

const Texture& GpuDevice::WhiteTexture() {
  if (!_white) {
    Image white = Image::Blank(1, 1, ImageFormat::rgba32);
    white.SetPixel(0, 0, {255, 255, 255, 255});
    _white = Texture::FromImage(white, FilterMode::point);
  }
  return *_white;
}

Mesh& GpuDevice::BlitQuad() {
  if (!_blitQuad) {
    _blitQuad = std::make_unique<Mesh>();
    // Corners run counter-clockwise from the lower left; the two triangles share the diagonal from
    // corner 0 to corner 2.
    _blitQuad->SetPositions({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    _blitQuad->SetUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    _blitQuad->SetIndices({0, 1, 2, 0, 2, 3});
  }
  return *_blitQuad;
}

const std::shared_ptr<Shader>& GpuDevice::SpriteShader() {
  if (!_spriteShader) _spriteShader = BuiltinShader("default sprite", kSpriteFragmentShader);
  return _spriteShader;
}

const std::shared_ptr<Shader>& GpuDevice::UnlitShader() {
  if (!_unlitShader) _unlitShader = BuiltinShader("unlit colour", kUnlitColorFragmentShader);
  return _unlitShader;
}

const std::shared_ptr<Material>& GpuDevice::DefaultSpriteMaterial() {
  if (!_defaultSpriteMaterial)
    _defaultSpriteMaterial = std::make_shared<Material>(SpriteShader(), "default sprite");
  return _defaultSpriteMaterial;
}

// Requests with equal descriptions share one texture, so finish with it before asking again. The
// reference survives growth of the list, which holds pointers.
RenderTexture& GpuDevice::Scratch(const RenderTextureDesc& desc) {
  for (const auto& texture : _scratch) {
    const RenderTextureDesc have = texture->description();
    if (have.width == desc.width && have.height == desc.height && have.format == desc.format &&
        have.depth == desc.depth && have.filter == desc.filter)
      return *texture;
  }
  _scratch.push_back(RenderTexture::Create(desc));
  return *_scratch.back();
}

}  // namespace pb::detail
