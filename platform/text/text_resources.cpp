/*
 * Holds the fonts and atlas and builds the shared glyph material on first request. GlyphMaterial
 * reuses it while its shader is live, builds another afterwards, and stops trying after one failed
 * build.
 */
#include "platform/text/text_resources.h"

#include <string>

#include "platform/error_log.h"
#include "platform/render/builtin_shaders.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"

namespace pb {
namespace {

constexpr std::string_view kGlyphFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = vec4(_Color.rgb, _Color.a * texture(_MainTex, v_uv).r); }
)";

}  // namespace

TextResources::TextResources(std::filesystem::path contentFolder, int atlasPageSize)
    : _fonts(std::move(contentFolder)), _atlas(atlasPageSize) {}

TextResources::~TextResources() = default;

// The reference is to the member itself, so a later rebuild changes what it points to; copy the
// pointer to hold on to one material.
const std::shared_ptr<Material>& TextResources::GlyphMaterial() {
  if (_glyphMaterial != nullptr && _glyphMaterial->shader()->IsLive()) return _glyphMaterial;
  // The failing call also reset the material, so this returns null.
  if (_shaderFailed) return _glyphMaterial;
  std::string error;
  std::shared_ptr<Shader> shader =
      Shader::Create("text glyphs", detail::kStandardVertexShader, kGlyphFragmentShader, error);
  if (shader == nullptr) {
    LogError("Text shader not made, labels draw nothing: " + error);
    _glyphMaterial.reset();
    _shaderFailed = true;
  } else {
    _glyphMaterial = std::make_shared<Material>(std::move(shader), "text glyphs");
  }
  return _glyphMaterial;
}

}  // namespace pb
