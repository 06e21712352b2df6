/*
 * Supplies what particles are drawn with: a material on a shared shader, and a gradient baked into
 * a one-row texture. The vertex shader hands the age on, and the fragment shader looks it up in
 * the ramp and multiplies in the picture and the tint. BakeColorRamp and the shader must agree on
 * the ramp's width and on which texel stands for which age.
 */
#include "platform/particles/particle_material.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/error_log.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace pb {

namespace {

// Each vertex carries the particle's normalised age in a_fraction; the ramp is read at texel centres.
constexpr std::string_view kParticleVertexShader = R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
in float a_fraction;
uniform mat4 u_matrix;
out vec2 v_uv;
out float v_age;
void main() {
  v_uv = a_uv;
  v_age = a_fraction;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// Age 0 reads at 0.5/64, the centre of the first texel, and age 1 at 63.5/64, the centre of the
// last.
constexpr std::string_view kParticleFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _ColorRamp;
uniform vec4 _Color;
in vec2 v_uv;
in float v_age;
out vec4 fragColor;
void main() {
  float rampU = (0.5 + clamp(v_age, 0.0, 1.0) * 63.0) / 64.0;
  fragColor = texture(_MainTex, v_uv) * texture(_ColorRamp, vec2(rampU, 0.5)) * _Color;
}
)";
static_assert(kColorRampWidth == 64, "the fragment shader reads a ramp of 64 texels");

std::uint8_t ToByte(float channel) {
  // The clamp keeps the cast in range: 1.2 would otherwise round to 306 and wrap to 50.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

}  // namespace

std::shared_ptr<Material> CreateParticleMaterial() {
  // One shader for every system of a context; a new context compiles it again.
  static std::weak_ptr<Shader> cached;
  // The weak pointer keeps no shader alive, so lock gives null once the last owner is gone.
  std::shared_ptr<Shader> shader = cached.lock();
  if (!shader || !shader->IsLive()) {
    std::string error;
    shader = Shader::Create("particles", kParticleVertexShader, kParticleFragmentShader, error);
    if (!shader) {
      LogError("particle shader: " + error);
      // The cache is left as it was, so the next call tries to compile again.
      return nullptr;
    }
    cached = shader;
  }
  auto material = std::make_shared<Material>(shader, "particles");
  material->SetColor("_Color", Color::White());
  return material;
}

std::shared_ptr<Texture> BakeColorRamp(const ColorGradient& gradient) {
  Image ramp = Image::Blank(kColorRampWidth, 1, ImageFormat::rgba32);
  for (int x = 0; x < kColorRampWidth; ++x) {
    // Dividing by 63, not 64, puts age 1 exactly on the last texel, matching the shader's lookup.
    const Color color = gradient.Evaluate(static_cast<float>(x) / static_cast<float>(kColorRampWidth - 1));
    ramp.SetPixel(x, 0, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
  }
  return Texture::FromImage(ramp, FilterMode::linear);
}

}  // namespace pb
