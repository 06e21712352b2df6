/*
 * Looks characters up in font chains to check which face answers, and checks that the library
 * shares faces and reports those it cannot load. The tests open a library on the content folder,
 * request a chain and compare its answers with the faces themselves. An error log capture must
 * exist before the load whose messages it counts.
 */
#include "platform/text/font_chain.h"

#include <gtest/gtest.h>

#include "platform/error_log.h"
#include "platform/text/font_library.h"
#include "platform/text/utf8.h"
#include "tests/platform/text/text_test_fonts.h"

namespace pb {
namespace {

// The English style's regular chain: the Latin face, then the fallback.
const std::vector<FontFileFace> kLatinStyle = {{testing::kLatinRegular, 0}, {testing::kFallbackRegular, 0}};

TEST(FontChain, LatinStylePicksTheFallbackFaceForChinese) {
  FontLibrary library(testing::ContentFolder());
  const FontChain chain = library.Chain(kLatinStyle);
  ASSERT_EQ(chain.size(), 2) << "is the content built?";
  for (const char32_t c : DecodeUtf8("关卡")) {
    const ChainGlyph found = chain.Find(c);
    EXPECT_EQ(found.face, 1);
    EXPECT_NE(found.glyph, 0);
    // Comparing addresses shows that the chain refers to the library's own face and not to a
    // second load of the file.
    EXPECT_EQ(&chain.face(found.face), library.Load(testing::kFallbackRegular, 0).get());
  }
  // The first face that has the character wins, so Cyrillic also stays with the Latin face.
  for (const char32_t c : DecodeUtf8("Ab1Ж")) EXPECT_EQ(chain.Find(c).face, 0);
}

TEST(FontChain, CharacterNoFaceHasFallsBackToTheFirstFace) {
  FontLibrary library(testing::ContentFolder());
  const FontChain chain = library.Chain(kLatinStyle);
  ASSERT_FALSE(chain.empty());
  const ChainGlyph found = chain.Find(U'\U0001F3A8');
  EXPECT_EQ(found.face, 0);
  EXPECT_EQ(found.glyph, chain.face(0).GlyphIndex(kReplacementCharacter));
  // An empty chain has no face to fall back to and returns the default value.
  EXPECT_EQ(FontChain().Find(U'A'), ChainGlyph{});
}

TEST(FontChain, LineMetricsAreThoseOfTheFirstFace) {
  FontLibrary library(testing::ContentFolder());
  const FontChain chain = library.Chain(kLatinStyle);
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(chain.VerticalMetrics(30).ascent, chain.face(0).VerticalMetrics(30).ascent);
  EXPECT_EQ(FontChain().VerticalMetrics(30).LineHeight(), 0);
}

TEST(FontLibrary, SharesEachFaceAndSkipsFilesThatFail) {
  FontLibrary library(testing::ContentFolder());
  ErrorLogCapture log;
  const FontChain chain =
      library.Chain({{"fonts/missing.ttf", 0}, {testing::kLatinRegular, 0}, {testing::kLatinRegular, 3}});
  // The missing file and the face index out of range are dropped, so one of three entries remains
  // and moves up to position 0.
  ASSERT_EQ(chain.size(), 1);
  EXPECT_EQ(&chain.face(0), library.Load(testing::kLatinRegular, 0).get());
  EXPECT_EQ(log.Count("fonts/missing.ttf"), 1);
  EXPECT_EQ(log.Count("not face 3"), 1);
  // Asking again neither reloads nor logs again.
  library.Chain({{"fonts/missing.ttf", 0}, {testing::kLatinRegular, 3}});
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace pb
