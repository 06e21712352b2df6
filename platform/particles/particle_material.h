#pragma once
// What particle systems draw with: a material over the particle shader, and the colour ramp texture that
// carries a system's colour over lifetime to the GPU. Both need a live graphics context.
#include <memory>

#include "platform/particles/color_gradient.h"

namespace pb {

class Material;
class Texture;

// Texels of the colour ramp: the colour over lifetime sampled at their centres.
inline constexpr int kColorRampWidth = 64;

// texture("_MainTex") × the ramp "_ColorRamp" at the particle's normalised age × "_Color"; null (and a
// logged error) if the shader cannot be built.
std::shared_ptr<Material> CreateParticleMaterial();
std::shared_ptr<Texture> BakeColorRamp(const ColorGradient& gradient);

}  // namespace pb
