// The decorations' pictures drawn by code, and the banner's word drawn from the shipped fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "content/decoration_images.h"
#include "content/word_image.h"
#include "platform/text/font_library.h"

namespace pb {
namespace {

// Checks the small pictures the decorations use by reading single pixels. Shape pictures run
// through one parameterised test, where a case supplies a draw function and two sample points, and
// the puff has its own test because it has no firm edge. The word tests load a font chain from the
// built content first, then render text with a material and count pixels by colour to tell face,
// outline and shadow apart. They are skipped when the font file has not been built.
struct PictureCase {
  const char* label;
  std::function<Image()> draw;
  // Points as shares of the width and height from the top-left: one inside the shape, one outside it.
  Vec2 inside;
  Vec2 outside;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.label; }

class DecorationPictureTest : public ::testing::TestWithParam<PictureCase> {};

// Scaling by size minus one keeps a share of 1 on the last pixel instead of one past it. The cast
// rounds down, so 0.5 on a 32 pixel wide picture is 15.5 and reads column 15. Shares must stay
// within 0 to 1.
Rgba8 At(const Image& image, Vec2 share) {
  return image.Pixel(static_cast<int>(share.x * static_cast<float>(image.width - 1)),
                     static_cast<int>(share.y * static_cast<float>(image.height - 1)));
}

TEST_P(DecorationPictureTest, TheShapeIsOpaqueInsideClearOutsideAndSoftAtItsEdge) {
  const Image image = GetParam().draw();
  ASSERT_EQ(image.format, ImageFormat::rgba32);
  EXPECT_EQ(At(image, GetParam().inside).a, 255);
  EXPECT_EQ(At(image, GetParam().outside).a, 0);
  // The search ends at the first partly transparent pixel. A shape drawn without anti-aliasing has
  // alpha 0 or 255 everywhere and leaves this false.
  bool soft = false;
  for (int y = 0; y < image.height && !soft; ++y)
    for (int x = 0; x < image.width && !soft; ++x)
      soft = image.Pixel(x, y).a > 0 && image.Pixel(x, y).a < 255;
  EXPECT_TRUE(soft) << "anti-aliased";
  // A shape cut off by the top edge would leave fully opaque pixels in row 0. Soft pixels are
  // allowed there, since an edge may just touch the border.
  for (int x = 0; x < image.width; ++x) EXPECT_LT(image.Pixel(x, 0).a, 255) << "it fits in its picture";
}

// The ring swaps the usual points: its centre must be clear, and the inside point lies on the band
// at the top, column 31 and row 3 of 64. The ribbon must be clear near its left end even at half
// height, at column 5 and row 23 of 256 by 48.
INSTANTIATE_TEST_SUITE_P(
    Decorations, DecorationPictureTest,
    ::testing::Values(PictureCase{"dot", [] { return DotImage(32); }, {0.5f, 0.5f}, {0.02f, 0.02f}},
                      PictureCase{"ring", [] { return RingImage(64, 0.3f); }, {0.5f, 0.05f}, {0.5f, 0.5f}},
                      PictureCase{"flag", [] { return FlagImage(64); }, {0.5f, 0.3f}, {0.7f, 0.85f}},
                      PictureCase{"dash", [] { return DashImage(64, 16); }, {0.5f, 0.5f}, {0, 0}},
                      PictureCase{"confetti", [] { return ConfettiImage(16); }, {0.5f, 0.5f}, {0.5f, 0.05f}},
                      PictureCase{"sparkle", [] { return SparkleImage(64); }, {0.5f, 0.5f}, {0.1f, 0.1f}},
                      PictureCase{
                          "ribbon", [] { return RibbonImage(256, 48); }, {0.5f, 0.5f}, {0.02f, 0.5f}}));

TEST(DecorationPictures, APuffFadesFromItsMiddleToNothing) {
  const Image puff = PuffImage(64);
  // One above the highest alpha, so the first sample passes whatever it is. After that each of the
  // samples from x = 32 to 60 must be strictly lower than the one before, which also rules out a
  // flat middle.
  int previous = 256;
  for (int x = 32; x < 64; x += 4) {
    const int alpha = puff.Pixel(x, 32).a;
    EXPECT_LT(alpha, previous) << "at " << x;
    previous = alpha;
  }
  EXPECT_EQ(puff.Pixel(0, 0).a, 0);
}

// The shipped bold face, from the built content.
class WordImageTest : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, so the tests can use the
  // chain without checking it again.
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(PB_CONTENT_DIR) / "fonts" / "latin-cyrillic-bold.ttf"))
      GTEST_SKIP() << "the fonts are built with the content";
    // The path is relative to the content directory that the font library was given.
    chain = fonts.Chain({{"fonts/latin-cyrillic-bold.ttf", 0}});
    ASSERT_FALSE(chain.empty());
  }

  static int Count(const Image& image, const std::function<bool(Rgba8)>& match) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) count += match(image.Pixel(x, y)) ? 1 : 0;
    return count;
  }

  // Declared before the chain, so the library is destroyed after it.
  FontLibrary fonts{PB_CONTENT_DIR};
  FontChain chain;
};

TEST_F(WordImageTest, TheWordHasItsFaceOverAnOutlineAndAShadowBelow) {
  // Each layer gets a colour that can be told apart by its bytes: white for the face, about (76,
  // 51, 153) for the outline and half transparent black for the shadow.
  const LabelMaterial header{.faceColor = Color::White(),
                             .outlineColor = {0.3f, 0.2f, 0.6f, 1},
                             .outlineWidth = 3,
                             .shadowColor = {0, 0, 0, 0.5f},
                             .shadowOffset = {0, 4},
                             .bold = true};
  const Image word = RenderWordImage(chain, "Completed!", 96, header);
  ASSERT_FALSE(word.empty());
  EXPECT_GT(word.width, 3 * word.height) << "one line of ten letters";
  // Full alpha leaves out the blended edge pixels, so the count covers solid face colour.
  const int face = Count(word, [](Rgba8 p) { return p.a == 255 && p.r > 250 && p.g > 250 && p.b > 250; });
  // The limits sit just around the outline's bytes: blue 153 is over 140, red 76 is under 90 and
  // green 51 is under 60. White fails on red and green, black on blue.
  const int outline = Count(word, [](Rgba8 p) { return p.a == 255 && p.b > 140 && p.r < 90 && p.g < 60; });
  EXPECT_GT(face, 1000);
  EXPECT_GT(outline, 500);
  // The shadow hangs below the letters: the lowest opaque-ish rows are shadow, not outline.
  bool shadowBelow = false;
  for (int y = word.height - 1; y >= 0 && !shadowBelow; --y)
    for (int x = 0; x < word.width && !shadowBelow; ++x) {
      const Rgba8 p = word.Pixel(x, y);
      if (p.a > 60) shadowBelow = p.r < 20 && p.g < 20 && p.b < 20;
    }
  EXPECT_TRUE(shadowBelow);
  EXPECT_EQ(word.Pixel(0, 0).a, 0) << "a clear margin";

  // With the same size and material, more letters may widen the picture but must not change its
  // height.
  const Image longer = RenderWordImage(chain, "Completed, again!", 96, header);
  EXPECT_GT(longer.width, word.width);
  EXPECT_EQ(longer.height, word.height);
}

// All three cases must give an empty image, which a caller can test for, and not a transparent one
// with a size.
TEST_F(WordImageTest, NothingToDrawGivesAnEmptyPicture) {
  EXPECT_TRUE(RenderWordImage(FontChain{}, "Completed!", 96, {}).empty()) << "no font";
  EXPECT_TRUE(RenderWordImage(chain, "", 96, {}).empty());
  EXPECT_TRUE(RenderWordImage(chain, "   ", 96, {}).empty()) << "only blanks";
}

}  // namespace
}  // namespace pb
