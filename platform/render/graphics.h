#pragma once
// Drawing services outside cameras: copying a texture into another through a material, reading pixels
// back, and the built-in materials. All of them need a live GraphicsContext.
#include <memory>

#include "platform/math.h"
#include "platform/render/geometry_types.h"
#include "platform/render/image.h"
#include "platform/render/render_stats.h"

namespace pb {

class Material;
class RenderTexture;
class Texture;

namespace graphics {

// Whether a GraphicsContext exists (tests of game logic may run without one).
bool HasContext();
// The screen's drawable size; 540 × 960 without a context.
PixelSize ScreenSize();

// Draws a quad over the whole target through the material, with `source` bound as "_MainTex" and
// u_matrix the identity (the quad spans -1..1). The target is replaced, not blended. The source (or a
// texture of the material) may be the target itself: the draw then goes through a temporary texture.
void Blit(const Texture& source, RenderTexture& target, const Material& material);
// The same, but only the target's pixels within `within` are drawn (a scissor); the others keep what they
// held. Same result there as a whole blit, for the work of the rectangle.
void Blit(const Texture& source, RenderTexture& target, const Material& material, IntRect within);

// The whole texture as RGB24, top row first.
Image ReadPixels(const RenderTexture& source);
// The screen's back buffer (what has been drawn since the last Present), RGB24, top row first.
Image ReadScreen();

// Draws and pixels since the last reset (the RenderSystem resets at the end of each frame).
RenderStats CurrentStats();
void ResetStats();

// Built-in materials, each a new material on a shared built-in shader:
// texture "_MainTex" × "_Color" (white), alpha blended.
std::shared_ptr<Material> CreateDefaultSpriteMaterial();
// "_Color" only.
std::shared_ptr<Material> CreateUnlitColorMaterial(Color color);

}  // namespace graphics
}  // namespace pb
