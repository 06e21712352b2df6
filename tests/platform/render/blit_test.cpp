// Copies through materials, onto other textures and onto themselves; R8 and RGBA8 targets.
#include <gtest/gtest.h>

#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"
#include "tests/platform/render/render_test_support.h"

namespace pb::testing {
namespace {

// The #version directive must come first in the source, so the raw string starts with it directly.
// The uv passes through unchanged, which lets a fragment sample its input at its own position.
constexpr const char* kVertex = R"(#version 300 es
in vec3 a_position; in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = u_matrix * vec4(a_position, 1.0); })";

// Pairs the shared vertex shader with the given fragment source. A shader that fails to build
// fails the calling test and prints the error text.
std::shared_ptr<Material> MaterialFor(const char* name, const char* fragment) {
  std::string error;
  auto shader = Shader::Create(name, kVertex, fragment, error);
  EXPECT_NE(shader, nullptr) << error;
  return std::make_shared<Material>(shader, name);
}

// _MainTex × 0.5 + _Offset: applied to a texture onto itself, each pass depends on the last.
std::shared_ptr<Material> HalveAndOffsetMaterial() {
  // GLSL ES has no default float precision in fragment shaders, so the precision line is required
  // here and in the shader below.
  return MaterialFor("halve", R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex; uniform vec4 _Offset;
in vec2 v_uv; out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * 0.5 + _Offset; })");
}

// The larger of two textures, like strokes that accumulate: _FirstTex and _LastTex.
std::shared_ptr<Material> AccumulateMaterial() {
  // Does not read _MainTex, so the source passed to a blit has no influence by itself; both inputs
  // have to be set on the material.
  return MaterialFor("accumulate", R"(#version 300 es
precision mediump float;
uniform sampler2D _FirstTex; uniform sampler2D _LastTex;
in vec2 v_uv; out vec4 fragColor;
void main() { fragColor = max(texture(_FirstTex, v_uv), texture(_LastTex, v_uv)); })");
}

// Columns 0 to 3 get the first colour and columns 4 to 7 the second, in every row.
Image WithLeftHalf(Rgba8 left, Rgba8 right) {
  Image image = Image::Blank(8, 8, ImageFormat::rgba32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image.SetPixel(x, y, x < 4 ? left : right);
  return image;
}

struct FormatCase {
  const char* name;
  TextureFormat format;
  Rgba8 written;
  Rgba8 readBack;  // R8 keeps only red
};

class BlitFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BlitFormatTest, UniformColourFillsTheWholeTargetAndReadsBack) {
  // Comes before any texture or shader is made, because GL objects need a current context.
  TestContext();
  const FormatCase& c = GetParam();
  auto target = RenderTexture::Create({.width = 16, .height = 8, .format = c.format});
  // Bytes become the 0 to 1 range that materials take: 200 turns into about 0.784.
  const Color colour{c.written.r / 255.0f, c.written.g / 255.0f, c.written.b / 255.0f, 1};
  // The source is black on purpose: the target must take the material's colour, so a material that
  // multiplied by the source would show up as black.
  graphics::Blit(*SolidTexture(kBlack), *target, *graphics::CreateUnlitColorMaterial(colour));
  const Image image = graphics::ReadPixels(*target);
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 8);
  // Read-back has three channels even when the target stores one.
  EXPECT_EQ(image.format, ImageFormat::rgb24);
  // The four corners and a middle point of the 16 × 8 target show that the quad reaches the edges.
  for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 7}, {15, 7}, {8, 4}})
    EXPECT_TRUE(NearColour(image.Pixel(x, y), c.readBack, 1)) << x << "," << y;
}

// The same colour goes to both formats; from R8, 200, 100, 50 comes back as 200, 0, 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, BlitFormatTest,
    ::testing::Values(FormatCase{"rgba8", TextureFormat::rgba8, {200, 100, 50, 255}, {200, 100, 50, 255}},
                      FormatCase{"r8", TextureFormat::r8, {200, 100, 50, 255}, {200, 0, 0, 255}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(BlitTest, SourceIsBoundAsMainTexAndKeepsItsOrientation) {
  TestContext();
  // Point filtering keeps the border between the halves sharp.
  auto source = Texture::FromImage(WithLeftHalf(kRed, kBlue), FilterMode::point);
  auto target = RenderTexture::Create({.width = 8, .height = 8});
  graphics::Blit(*source, *target, *graphics::CreateDefaultSpriteMaterial());
  const Image image = graphics::ReadPixels(*target);
  // The two probes differ in column and row, but only the column decides the colour: 1 is in the
  // left half, 6 in the right.
  EXPECT_TRUE(NearColour(image.Pixel(1, 1), kRed));
  EXPECT_TRUE(NearColour(image.Pixel(6, 6), kBlue));
}

TEST(BlitTest, R8ImageUploadsItsSingleChannel) {
  TestContext();
  // A single-channel image takes its value from the red of each pixel, so the other components
  // given below do not matter.
  Image grey = Image::Blank(4, 4, ImageFormat::r8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) grey.SetPixel(x, y, {static_cast<std::uint8_t>(y < 2 ? 200 : 50), 0, 0, 0});
  auto texture = Texture::FromImage(grey, FilterMode::point);
  EXPECT_EQ(texture->format(), TextureFormat::r8);
  auto target = RenderTexture::Create({.width = 4, .height = 4});
  graphics::Blit(*texture, *target, *graphics::CreateDefaultSpriteMaterial());
  const Image image = graphics::ReadPixels(*target);
  EXPECT_TRUE(NearColour(image.Pixel(1, 0), {200, 0, 0, 255}, 1));  // top rows stay on top
  EXPECT_TRUE(NearColour(image.Pixel(1, 3), {50, 0, 0, 255}, 1));
}

TEST(BlitTest, ReplacesTheTargetInsteadOfBlending) {
  TestContext();
  auto target = RenderTexture::Create({.width = 4, .height = 4});
  graphics::Blit(*SolidTexture(kBlack), *target, *graphics::CreateUnlitColorMaterial({1, 1, 1, 1}));
  // Transparent black written over white: a copy leaves transparent black, not white.
  graphics::Blit(*SolidTexture(kBlack), *target, *graphics::CreateUnlitColorMaterial({0, 0, 0, 0}));
  EXPECT_TRUE(NearColour(graphics::ReadPixels(*target).Pixel(2, 2), kBlack));
}

TEST(BlitTest, OntoItselfReadsTheOldContents) {
  TestContext();
  auto texture = RenderTexture::Create({.width = 8, .height = 8});
  graphics::Blit(*SolidTexture(kBlack), *texture, *graphics::CreateUnlitColorMaterial({1, 0.5f, 0, 1}));
  auto halve = HalveAndOffsetMaterial();
  // Adds a quarter to blue, so the passes change the channels differently and a missing or
  // repeated pass is visible.
  halve->SetVector("_Offset", {0, 0, 0.25f, 0});
  // Half of (1, 0.5, 0) plus the offset is (0.5, 0.25, 0.25), or 128, 64, 64 in bytes.
  graphics::Blit(*texture, *texture, *halve);
  EXPECT_TRUE(NearColour(graphics::ReadPixels(*texture).Pixel(3, 3), {128, 64, 64, 255}));
  // The second pass must start from the first one's result: (0.25, 0.125, 0.375), or 64, 32, 96.
  graphics::Blit(*texture, *texture, *halve);
  EXPECT_TRUE(NearColour(graphics::ReadPixels(*texture).Pixel(3, 3), {64, 32, 96, 255}));
}

TEST(BlitTest, BlackMaterialClearsATextureOntoItself) {
  TestContext();
  auto texture = RenderTexture::Create({.width = 8, .height = 8, .format = TextureFormat::r8});
  graphics::Blit(*SolidTexture(kBlack), *texture, *graphics::CreateUnlitColorMaterial({1, 1, 1, 1}));
  auto black = graphics::CreateUnlitColorMaterial({0, 0, 0, 0});
  // The texture is now source, target and a texture of the material at once, and the clear must
  // still work.
  black->SetTexture("_FirstTex", texture);
  graphics::Blit(*texture, *texture, *black);
  EXPECT_TRUE(NearColour(graphics::ReadPixels(*texture).Pixel(4, 4), kBlack));
}

TEST(BlitTest, MaterialThatSamplesTheTargetAccumulates) {
  TestContext();
  auto first = RenderTexture::Create({.width = 8, .height = 8, .format = TextureFormat::r8});
  // Same size and format as the first, but storage of its own, which starts cleared and can
  // collect the strokes.
  auto last = RenderTexture::CreateLike(*first);
  auto accumulate = AccumulateMaterial();
  accumulate->SetTexture("_FirstTex", first);
  accumulate->SetTexture("_LastTex", last);  // the target itself

  // A stroke on the left, copied in; then one on the right: both stay.
  auto sprite = graphics::CreateDefaultSpriteMaterial();
  // The temporary texture lives until the end of the full statement, which is long enough for the
  // blit.
  graphics::Blit(*Texture::FromImage(WithLeftHalf(kWhite, kBlack)), *first, *sprite);
  graphics::Blit(*first, *last, *accumulate);
  graphics::Blit(*Texture::FromImage(WithLeftHalf(kBlack, kWhite)), *first, *sprite);
  // The first texture now holds just the right stroke. The left one survives because the shader
  // takes the larger of 0 from the first texture and 1 from the last.
  graphics::Blit(*first, *last, *accumulate);

  const Image image = graphics::ReadPixels(*last);
  EXPECT_TRUE(NearColour(image.Pixel(1, 4), kRed));  // R8 reads back as red
  EXPECT_TRUE(NearColour(image.Pixel(6, 4), kRed));
}

TEST(RenderTextureTest, StartsClearedAndCreateLikeCopiesTheDescription) {
  TestContext();
  // Width and height differ, so a copy that swapped them would fail.
  auto first = RenderTexture::Create(
      {.width = 30, .height = 20, .format = TextureFormat::r8, .depth = true, .filter = FilterMode::point});
  // Nothing has been drawn yet, so black here comes from creation itself.
  EXPECT_TRUE(NearColour(graphics::ReadPixels(*first).Pixel(5, 5), kBlack));
  auto like = RenderTexture::CreateLike(*first);
  EXPECT_EQ(like->width(), 30);
  EXPECT_EQ(like->height(), 20);
  EXPECT_EQ(like->format(), TextureFormat::r8);
  EXPECT_TRUE(like->hasDepth());
  EXPECT_EQ(like->filter(), FilterMode::point);
  // The description is copied but not the GL texture: the two have separate handles.
  EXPECT_NE(like->nativeHandle(), first->nativeHandle());
}

TEST(RenderTextureTest, SelfBlitKeepsTheDescriptionAndFilter) {
  TestContext();
  auto texture = RenderTexture::Create({.width = 8, .height = 8, .filter = FilterMode::point});
  // Drawing a texture onto itself must not change how it is set up, whatever the copy needs on the
  // way.
  graphics::Blit(*texture, *texture, *graphics::CreateDefaultSpriteMaterial());
  EXPECT_EQ(texture->filter(), FilterMode::point);
  EXPECT_EQ(texture->width(), 8);
  EXPECT_TRUE(texture->IsLive());
}

}  // namespace
}  // namespace pb::testing
