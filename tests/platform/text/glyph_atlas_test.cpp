#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "platform/error_log.h"
#include "platform/text/utf8.h"
#include "tests/platform/text/text_test_fonts.h"

namespace pb {
namespace {

class GlyphAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = testing::LoadContentFont(testing::kChineseRegular);
    ASSERT_NE(font, nullptr) << "is the content built?";
  }
  int Glyph(char32_t c) const { return font->GlyphIndex(c); }

  std::shared_ptr<const Font> font;
};

TEST_F(GlyphAtlasTest, CopiesTheCoverageIntoThePageOnce) {
  GlyphAtlas atlas(256);
  const AtlasGlyph& entry = atlas.Get(*font, Glyph(U'关'), 32);
  ASSERT_FALSE(entry.empty());
  const GlyphBitmap bitmap = font->Rasterise(Glyph(U'关'), 32);
  // The rectangle is the bitmap with a clear border of one pixel, placed at the bitmap's offsets.
  EXPECT_EQ(entry.width, bitmap.width + 2);
  EXPECT_EQ(entry.height, bitmap.height + 2);
  EXPECT_EQ(entry.left, static_cast<float>(bitmap.left - 1));
  EXPECT_EQ(entry.top, static_cast<float>(bitmap.top - 1));
  const Image& page = atlas.PageImage(entry.page);
  for (int y = 0; y < entry.height; ++y) {
    for (int x = 0; x < entry.width; ++x) {
      const bool inside = x > 0 && y > 0 && x <= bitmap.width && y <= bitmap.height;
      const int expected =
          inside ? bitmap.coverage[static_cast<std::size_t>((y - 1) * bitmap.width + x - 1)] : 0;
      ASSERT_EQ(page.Pixel(entry.x + x, entry.y + y).r, expected) << x << ", " << y;
    }
  }
  // The same request is served from the cache: the same entry, nothing packed again.
  EXPECT_EQ(&atlas.Get(*font, Glyph(U'关'), 32), &entry);
  EXPECT_NE(&atlas.Get(*font, Glyph(U'关'), 33), &entry);
}

TEST_F(GlyphAtlasTest, PackedGlyphsNeverOverlapAndSpillOntoNewPages) {
  GlyphAtlas atlas(128);
  std::vector<AtlasGlyph> placed;
  const std::vector<char32_t> text = DecodeUtf8("关卡12ABCabc设置声音乐振动");  // no repeats
  for (const int size : {20, 28, 40}) {
    for (const char32_t c : text) {
      const AtlasGlyph& entry = atlas.Get(*font, Glyph(c), size);
      if (!entry.empty()) placed.push_back(entry);
    }
  }
  EXPECT_GT(atlas.pageCount(), 1);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const AtlasGlyph& a = placed[i];
    EXPECT_LE(a.x + a.width, atlas.pageSize());
    EXPECT_LE(a.y + a.height, atlas.pageSize());
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const AtlasGlyph& b = placed[j];
      if (a.page != b.page) continue;
      const bool apart =
          a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
    }
  }
}

TEST_F(GlyphAtlasTest, BlankGlyphsTakeNoRoom) {
  GlyphAtlas atlas(128);
  EXPECT_TRUE(atlas.Get(*font, Glyph(U' '), 32).empty());
  EXPECT_EQ(atlas.pageCount(), 0);
}

TEST_F(GlyphAtlasTest, GlyphLargerThanAPageIsLoggedAndNotDrawn) {
  GlyphAtlas atlas(64);
  ErrorLogCapture log;
  EXPECT_TRUE(atlas.Get(*font, Glyph(U'关'), 200).empty());
  EXPECT_TRUE(log.Contains("does not fit an atlas page"));
}

TEST_F(GlyphAtlasTest, OutlineIsTheCoverageGrownByItsWidth) {
  GlyphAtlas atlas(256);
  const AtlasGlyph plain = atlas.Get(*font, Glyph(U'卡'), 32);
  const AtlasGlyph outlined = atlas.Get(*font, Glyph(U'卡'), 32, 3);
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(outlined.empty());
  EXPECT_EQ(outlined.width, plain.width + 2 * 4);  // radius 3 plus the soft edge, on both sides
  EXPECT_EQ(outlined.left, plain.left - 4);
  // Every pixel the face covers is covered at least as much by the outline, and it covers more.
  const Image& page = atlas.PageImage(0);
  long plainSum = 0, outlinedSum = 0;
  for (int y = 0; y < plain.height; ++y) {
    for (int x = 0; x < plain.width; ++x) {
      const int face = page.Pixel(plain.x + x, plain.y + y).r;
      const int grown = page.Pixel(outlined.x + x + 4, outlined.y + y + 4).r;
      ASSERT_GE(grown, face) << x << ", " << y;
    }
  }
  for (int y = 0; y < outlined.height; ++y)
    for (int x = 0; x < outlined.width; ++x) outlinedSum += page.Pixel(outlined.x + x, outlined.y + y).r;
  for (int y = 0; y < plain.height; ++y)
    for (int x = 0; x < plain.width; ++x) plainSum += page.Pixel(plain.x + x, plain.y + y).r;
  EXPECT_GT(outlinedSum, plainSum * 3 / 2);
  // Widths are kept in quarter pixels: a width within the same quarter is the same entry.
  EXPECT_EQ(&atlas.Get(*font, Glyph(U'卡'), 32, 3.05f), &atlas.Get(*font, Glyph(U'卡'), 32, 3));
}

TEST(DilateCoverage, GrowsASinglePixelIntoADisc) {
  GlyphBitmap dot{.width = 1, .height = 1, .left = 5, .top = -7, .coverage = {255}};
  const GlyphBitmap grown = DilateCoverage(dot, 2);
  ASSERT_EQ(grown.width, 7);  // reach ceil(2.5) = 3 on each side
  EXPECT_EQ(grown.left, 2);
  EXPECT_EQ(grown.top, -10);
  auto at = [&](int dx, int dy) {
    return grown.coverage[static_cast<std::size_t>((3 + dy) * grown.width + 3 + dx)];
  };
  EXPECT_EQ(at(0, 0), 255);
  EXPECT_EQ(at(1, 0), 255);  // well inside the radius
  EXPECT_EQ(at(1, -1), 255);
  EXPECT_EQ(at(2, 0), 128);  // a pixel centred on the rim is half covered
  EXPECT_EQ(at(0, -2), 128);
  EXPECT_GT(at(2, 1), 0);  // distance 2.24: the outer part of the rim
  EXPECT_LT(at(2, 1), 128);
  EXPECT_EQ(at(3, 0), 0);  // past radius + half a pixel
  EXPECT_EQ(at(2, 2), 0);  // distance 2.83
  EXPECT_EQ(DilateCoverage(dot, 0).width, 1);
}

}  // namespace
}  // namespace pb
