// The raster steps the generator adds to cairo, and that its output is the same on every run.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/temp_folder.h"
#include "tests/tools/art-gen/content_files.h"
#include "tools/art-gen/canvas.h"
#include "tools/art-gen/fake_users.h"
#include "tools/art-gen/icons.h"
#include "tools/art-gen/nice_words.h"
#include "tools/art-gen/pencil_sprites.h"

namespace pb::art_gen {
namespace {

// Premultiplied ARGB32 as cairo keeps it: one 32-bit word per pixel, alpha in the top byte.
std::uint32_t Word(cairo_surface_t* surface, int x, int y) {
  // Cairo may still hold back drawing, so it has to flush before the pixels are read straight from
  // memory.
  cairo_surface_flush(surface);
  // The stride counts bytes and may include padding after the last pixel, so the row is found on
  // the byte pointer before the cast to 32-bit words.
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}
int Alpha(cairo_surface_t* surface, int x, int y) { return static_cast<int>(Word(surface, x, y) >> 24); }

TEST(BlurSurface, SpreadsADotEvenlyAndKeepsItsWeight) {
  // The odd size gives the dot a true centre: pixel 20 has 20 pixels on each side, so the mirror
  // of x is 40 - x.
  const Canvas canvas(41, 41);
  cairo_rectangle(canvas.cr(), 20, 20, 1, 1);
  cairo_set_source_rgba(canvas.cr(), 1, 0.5, 0, 1);
  cairo_fill(canvas.cr());
  BlurSurface(canvas.surface(), 6);
  int total = 0;
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 41; ++x) {
      const std::uint32_t word = Word(canvas.surface(), x, y);
      const int alpha = static_cast<int>(word >> 24);
      total += alpha;
      // Premultiplied colour never exceeds its alpha.
      for (int shift : {0, 8, 16}) ASSERT_LE(static_cast<int>((word >> shift) & 0xFF), alpha);
      // Symmetric both ways.
      ASSERT_EQ(alpha, Alpha(canvas.surface(), 40 - x, y)) << x << ", " << y;
      ASSERT_EQ(alpha, Alpha(canvas.surface(), x, 40 - y)) << x << ", " << y;
    }
  }
  // The opaque dot started with a total alpha of 255. Rounding in each blurred pixel may shift the
  // sum, so anything from 215 to 295 passes.
  EXPECT_NEAR(total, 255, 40) << "the blur loses or adds ink";
  EXPECT_GT(Alpha(canvas.surface(), 20, 20), Alpha(canvas.surface(), 22, 20));
  EXPECT_GT(Alpha(canvas.surface(), 22, 20), 0);
  // Row 32 is 12 pixels from the dot, twice the 6 passed to the blur.
  EXPECT_EQ(Alpha(canvas.surface(), 20, 32), 0) << "it reaches too far";
}

TEST(BlurSurface, FadesAtTheEdgesOfAFullImageAndStaysSolidInside) {
  const Canvas canvas(30, 20);
  cairo_set_source_rgb(canvas.cr(), 0.2, 0.2, 0.2);
  cairo_paint(canvas.cr());
  BlurSurface(canvas.surface(), 3);
  // This pixel is at least 9 pixels from every edge, three times the 3 passed to the blur, so only
  // opaque neighbours should reach it. The edge pixels below mix with the emptiness outside and
  // lose alpha.
  EXPECT_EQ(Alpha(canvas.surface(), 15, 10), 255);
  EXPECT_LT(Alpha(canvas.surface(), 0, 10), 200);
  EXPECT_LT(Alpha(canvas.surface(), 15, 19), 200);
}

TEST(AddRoundBackdrop, PaintsADiscBeneathThePicture) {
  const pb::testing::TempFolder folder;
  const auto file = folder / "avatar.png";
  {
    const Canvas canvas(64, 64);
    cairo_rectangle(canvas.cr(), 30, 30, 4, 4);
    cairo_set_source_rgb(canvas.cr(), 1, 0, 0);
    cairo_fill(canvas.cr());
    ASSERT_EQ(WritePng(canvas.surface(), file), std::nullopt);
  }
  ASSERT_EQ(AddRoundBackdrop(file, {0.2, 0.6, 1.0}), std::nullopt);
  const auto image = testing::ReadImage(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(31, 31), (Rgba8{255, 0, 0, 255})) << "the picture stays on top";
  // The red square covers 30 to 33 both ways, so whatever is painted at (32, 50) must come from
  // the backdrop.
  const Rgba8 backdrop = image->Pixel(32, 50);
  EXPECT_EQ(backdrop.a, 255);
  EXPECT_GT(backdrop.b, backdrop.r) << "the backdrop has its colour";
  EXPECT_EQ(image->Pixel(1, 1).a, 0) << "the corners stay clear";
}

TEST(CrossOut, DrawsASlashWithAGapAcrossThePicture) {
  const pb::testing::TempFolder folder;
  const auto file = folder / "icon.png";
  {
    const Canvas canvas(72, 72);
    cairo_set_source_rgb(canvas.cr(), 1, 1, 0);
    cairo_paint(canvas.cr());
    ASSERT_EQ(WritePng(canvas.surface(), file), std::nullopt);
  }
  ASSERT_EQ(CrossOut(file), std::nullopt);
  const auto image = testing::ReadImage(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(36, 36), (Rgba8{0, 0, 0, 255})) << "the slash";
  // The picture was opaque yellow everywhere, so an alpha of 0 here can only mean that CrossOut
  // erased it.
  EXPECT_EQ(image->Pixel(38, 35).a, 0) << "the gap beside it";
  EXPECT_EQ(image->Pixel(60, 10), (Rgba8{255, 255, 0, 255})) << "the picture away from it";
}

TEST(Generation, GivesTheSameBytesEveryTime) {
  const pb::testing::TempFolder first, second;
  // Both renders are handed the same sprites, and the names it holds after the second one are
  // looked up in both folders.
  PencilSprites sprites;
  const PencilStyle& style = PencilStyles().at(3);
  ASSERT_EQ(RenderPencil(style, first.Path(), sprites), std::nullopt);
  ASSERT_EQ(RenderPencil(style, second.Path(), sprites), std::nullopt);
  for (const std::string& name :
       {sprites.iconInGallery.image, sprites.backInProgress.image, sprites.frontInProgress.image,
        sprites.colorBody.image, sprites.details.image, sprites.tip.image, sprites.shadow.image}) {
    const auto a = files::ReadWholeFile(first / name);
    // Without this check, a file missing from both folders would pass, since two empty optionals
    // compare equal.
    ASSERT_TRUE(a) << name;
    EXPECT_EQ(a, files::ReadWholeFile(second / name)) << name;
  }
}

}  // namespace
}  // namespace pb::art_gen
