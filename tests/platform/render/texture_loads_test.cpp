// Pictures loaded when first needed: nothing before the load completes, the picture the frame after,
// one shared texture per file, failures logged once, and placeholders that turn into the picture.
#include "platform/texture_loads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/png.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"
#include "tests/platform/render/render_test_support.h"
#include "tests/support/temp_folder.h"

namespace pb::testing {
namespace {

constexpr Rgba8 kPictureColour{40, 160, 220, 255};

// Gives the bytes of a PNG in one flat colour, so a test can recognise the picture from any single
// pixel of it.
std::string PictureFile(int width, int height) {
  Image image = Image::Blank(width, height, ImageFormat::rgba32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, kPictureColour);
  return EncodePng(image);
}

// The texture's centre pixel, copied onto an opaque black target (transparent reads back black).
Rgba8 CentreOf(const Texture& texture) {
  std::string error;
  // Being static, the material is built on the first call and reused by later tests. Its shader
  // multiplies colour by alpha and writes alpha 1, so a fully transparent texel reads back as
  // exactly 0, 0, 0, 255 whatever its colour.
  static const std::shared_ptr<Material> copy =
      std::make_shared<Material>(Shader::Create("copy", R"(#version 300 es
in vec3 a_position; in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = u_matrix * vec4(a_position, 1.0); })",
                                                R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec2 v_uv; out vec4 fragColor;
void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(c.rgb * c.a, 1.0); })",
                                                error),
                                 "copy");
  auto target = RenderTexture::Create({.width = 8, .height = 8});
  graphics::Blit(texture, *target, *copy);
  return graphics::ReadPixels(*target).Pixel(4, 4);
}

class TextureLoadsTest : public ::testing::Test {
 protected:
  TextureLoadsTest() {
    TestContext();
    // The files must exist before a test makes its first request. The broken one can be read but
    // not decoded, which is a different failure from a file that is absent.
    EXPECT_TRUE(files::WriteFileAtomic(folder.Path() / "star.png", PictureFile(8, 8)));
    EXPECT_TRUE(files::WriteFileAtomic(folder.Path() / "broken.png", "not a picture"));
  }

  std::filesystem::path File(const char* name) const { return folder.Path() / name; }

  TempFolder folder{"pb-texture-loads"};
  // Completions are delivered by PumpCompletions, so a test decides when a frame's worth of
  // loading arrives. The loader is declared before the TextureLoads built on it and is therefore
  // destroyed after it.
  AssetLoader loader{AssetLoader::Completion::deterministic};
  TextureLoads loads{loader, true};
  ErrorLogCapture log;
};

TEST_F(TextureLoadsTest, PictureArrivesTheFrameAfterItsFirstRequestAndIsShared) {
  std::vector<std::string> arrived;
  const Subscription subscription =
      loads.OnArrived().Subscribe([&](const std::string& file) { arrived.push_back(file); });
  // The first request starts the load and gives null. Failed stays false while the load is
  // pending, so null alone does not tell a caller that the picture is missing.
  EXPECT_EQ(loads.Get(File("star.png")), nullptr);
  EXPECT_FALSE(loads.Failed(File("star.png")));
  loader.PumpCompletions();
  const std::shared_ptr<Texture> texture = loads.Get(File("star.png"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->size(), (PixelSize{8, 8}));
  EXPECT_TRUE(NearColour(CentreOf(*texture), kPictureColour));
  EXPECT_EQ(arrived, std::vector<std::string>{File("star.png").string()});
  // A second pump must not announce the picture again or replace the texture already handed out.
  loader.PumpCompletions();
  EXPECT_EQ(loads.Get(File("star.png")), texture);  // one load, one texture
  EXPECT_EQ(arrived.size(), 1u);
  EXPECT_FALSE(loads.Failed(File("star.png")));
  EXPECT_EQ(loader.LiveLoads(), 0u);  // the decoded pixels are not kept
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TextureLoadsTest, MissingOrBrokenPictureIsLoggedOnceAndStaysNull) {
  for (const char* name : {"absent.png", "broken.png"}) {
    SCOPED_TRACE(name);
    // A fresh capture for each name keeps the count of one case apart from the other's.
    ErrorLogCapture caseLog;
    int arrivals = 0;
    const Subscription subscription = loads.OnArrived().Subscribe([&](const std::string&) { ++arrivals; });
    // Asking again in three successive frames shows that a failure is remembered: a retry on each
    // request would log the name up to three times.
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(loads.Get(File(name)), nullptr);
      loader.PumpCompletions();
    }
    EXPECT_TRUE(loads.Failed(File(name)));
    EXPECT_EQ(caseLog.Count(name), 1);
    EXPECT_EQ(arrivals, 0);
  }
}

TEST_F(TextureLoadsTest, PlaceholderIsBlankUntilThePictureArrivesThenShowsIt) {
  const std::shared_ptr<Texture> icon = loads.Placeholder(File("star.png"), {8, 8});
  ASSERT_NE(icon, nullptr);
  // A blank placeholder is transparent, which the copy shader turns into opaque black.
  EXPECT_EQ(CentreOf(*icon), (Rgba8{0, 0, 0, 255}));
  loader.PumpCompletions();
  EXPECT_TRUE(NearColour(CentreOf(*icon), kPictureColour));  // the same object its users hold
  EXPECT_EQ(loads.Placeholder(File("star.png"), {8, 8}), icon);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TextureLoadsTest, PlaceholderTakesThePicturesOwnSizeAndAMissingPictureLeavesItBlank) {
  // The requested size holds only until the picture arrives: this texture starts at 16 × 16 and
  // ends at the file's 8 × 8. Users must not keep the size they asked for.
  const std::shared_ptr<Texture> otherSize = loads.Placeholder(File("star.png"), {16, 16});
  const std::shared_ptr<Texture> missing = loads.Placeholder(File("absent.png"), {8, 8});
  loader.PumpCompletions();
  EXPECT_EQ(otherSize->size(), (PixelSize{8, 8}));
  EXPECT_TRUE(NearColour(CentreOf(*otherSize), kPictureColour));
  // The request still names 16 × 16 although the texture is now 8 × 8, and it must find the same
  // object.
  EXPECT_EQ(loads.Placeholder(File("star.png"), {16, 16}), otherSize);
  EXPECT_EQ(missing->size(), (PixelSize{8, 8}));
  EXPECT_EQ(CentreOf(*missing), (Rgba8{0, 0, 0, 255}));
  // One line in total means that the differing size of star.png is not treated as an error.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count("absent.png"), 1);
}

TEST(TextureLoadsWithoutGraphics, StartsNoLoadAndGivesNothing) {
  AssetLoader loader{AssetLoader::Completion::deterministic};
  // The second argument, true in the fixture above, is what turns loading off here. The files
  // named below need not exist.
  TextureLoads loads{loader, false};
  EXPECT_EQ(loads.Get("star.png"), nullptr);
  EXPECT_EQ(loads.Placeholder("star.png", {8, 8}), nullptr);
  EXPECT_EQ(loader.LiveLoads(), 0u);
  // Nothing was attempted, so nothing failed. Callers have to cope with a null that never becomes
  // a texture and is never reported as a failure.
  EXPECT_FALSE(loads.Failed("star.png"));
}

}  // namespace
}  // namespace pb::testing
