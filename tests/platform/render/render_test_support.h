#pragma once
// Shared by the render tests: one headless graphics context for the whole binary, and small helpers to
// build scenes and read pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_context.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace pb::testing {

// The context every render test draws with (made before the first test, closed after the last).
GraphicsContext& TestContext();

std::shared_ptr<Texture> SolidTexture(Rgba8 colour, int width = 4, int height = 4);

// Pixel with y counted from the bottom, as GL and Camera::WorldToScreenPoint count.
Rgba8 PixelFromBottom(const Image& image, int x, int y);

// Each channel within `tolerance` (the software rasteriser rounds colour products differently).
::testing::AssertionResult NearColour(Rgba8 actual, Rgba8 expected, int tolerance = 2);

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// An engine with a camera looking at z = 0 from (0, 0, -10) into a 100 × 100 render texture: ortho size 5,
// so world -5..5 on both axes and 10 pixels per world unit; world (0, 0) is pixel (50, 50).
class SceneTest : public ::testing::Test {
 protected:
  SceneTest();

  // A sprite of 1 × 1 world units (4 pixels at 4 pixels per unit), centred on `position`.
  SpriteRenderer& AddSprite(Rgba8 colour, Vec3 position, std::string name = "sprite");
  Image RenderAndRead();

  Engine engine;
  std::shared_ptr<RenderTexture> target;
  Camera* camera = nullptr;
};

}  // namespace pb::testing
