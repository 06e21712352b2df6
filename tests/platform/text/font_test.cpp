/*
 * Loads real faces from the built content to check metrics, kerning, glyph lookup and rasterising,
 * then feeds damaged copies of the same bytes to Font::Load. Damaged input must give a null
 * pointer and a logged reason instead of a crash. The broken cases are small functions that take
 * the intact file and return the altered one, so they depend on the content being built.
 */
#include "platform/text/font.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error_log.h"
#include "tests/platform/text/text_test_fonts.h"

namespace pb {
namespace {

using testing::FontBytes;
using testing::kChineseRegular;
using testing::kLatinRegular;
using testing::LoadContentFont;

TEST(Font, LoadsTheGeneratedTrueTypeAndOpenTypeFaces) {
  for (const char* file :
       {testing::kLatinRegular, testing::kLatinBold, testing::kFallbackRegular, testing::kChineseRegular}) {
    // Adds the file name to failures inside the loop, which would otherwise look the same for all
    // four faces.
    SCOPED_TRACE(file);
    ErrorLogCapture log;
    const auto font = LoadContentFont(file);
    ASSERT_NE(font, nullptr) << "is the content built?";
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(font->HasGlyph(U'1'));
  }
}

TEST(Font, MetricsScaleWithTheEmSize) {
  const auto font = LoadContentFont(kLatinRegular);
  ASSERT_NE(font, nullptr);
  const FontVerticalMetrics at24 = font->VerticalMetrics(24);
  const FontVerticalMetrics at48 = font->VerticalMetrics(48);
  EXPECT_GT(at48.ascent, 0);
  // The descent is measured downwards from the baseline and is therefore negative.
  EXPECT_LT(at48.descent, 0);
  EXPECT_NEAR(at48.ascent, 2 * at24.ascent, 1e-3);
  EXPECT_NEAR(at48.LineHeight(), 2 * at24.LineHeight(), 1e-3);
  const int m = font->GlyphIndex(U'M');
  // Glyph indices belong to a face and not to a size, so one lookup serves all the sizes below.
  EXPECT_NEAR(font->Advance(m, 48), 2 * font->Advance(m, 24), 1e-3);
  // The em square maps onto the pixel size: an "M" is a good part of it but never wider.
  EXPECT_GT(font->Advance(m, 100), 50);
  EXPECT_LT(font->Advance(m, 100), 100);
}

TEST(Font, RasterisedGlyphCoversItsBoxAboveTheBaseline) {
  const auto font = LoadContentFont(kChineseRegular);
  ASSERT_NE(font, nullptr);
  const GlyphBitmap bitmap = font->Rasterise(font->GlyphIndex(U'关'), 40);
  ASSERT_FALSE(bitmap.empty());
  EXPECT_LT(bitmap.top, 0);  // top row above the baseline
  EXPECT_GT(bitmap.width, 20);
  int covered = 0;
  // Counts pixels that are more than half covered. Over a tenth of the box must be, which an
  // almost blank bitmap would fail.
  for (std::uint8_t value : bitmap.coverage) covered += value > 128 ? 1 : 0;
  EXPECT_GT(covered, bitmap.width * bitmap.height / 10);
  // A space has no outline, so its bitmap is empty although the glyph exists.
  EXPECT_TRUE(font->Rasterise(font->GlyphIndex(U' '), 40).empty());
}

TEST(Font, KerningTightensPairsTheFaceAdjusts) {
  const auto font = LoadContentFont(kLatinRegular);
  ASSERT_NE(font, nullptr);
  const int a = font->GlyphIndex(U'A');
  const int v = font->GlyphIndex(U'V');
  const int h = font->GlyphIndex(U'H');
  // Negative kerning pulls the pair together. It scales with the size like the other metrics, and
  // a pair without an adjustment gives exactly 0.
  EXPECT_LT(font->Kerning(a, v, 48), 0);
  EXPECT_NEAR(font->Kerning(a, v, 48), 2 * font->Kerning(a, v, 24), 1e-3);
  EXPECT_EQ(font->Kerning(h, h, 48), 0);
}

TEST(Font, MissingCharacterMapsToGlyphZero) {
  const auto font = LoadContentFont(kLatinRegular);
  ASSERT_NE(font, nullptr);
  // Glyph 0 is the face's "missing" glyph, so callers can test for it without an error being
  // raised.
  EXPECT_EQ(font->GlyphIndex(U'关'), 0);
  EXPECT_FALSE(font->HasGlyph(U'关'));
}

TEST(Font, EachLoadGetsItsOwnId) {
  const auto first = LoadContentFont(kLatinRegular);
  const auto second = LoadContentFont(kLatinRegular);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Identical bytes loaded twice still count as two fonts, so an id names a loaded object and not
  // a file.
  EXPECT_NE(first->id(), second->id());
}

// The maker is a plain function pointer, so the lambdas in the table cannot capture anything. What
// they need comes in through the intact bytes.
struct BrokenFontCase {
  const char* name;
  std::string (*make)(const std::string& good);
  int faceIndex;
  const char* reason;  // part of the logged line
};

// Writes the value most significant byte first, as font files store it: 0x7FFFFFF0 becomes 7F FF
// FF F0. The string is taken by value, so the caller's copy is unchanged, and at + 3 must lie
// inside it.
std::string SetU32(std::string bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
  return bytes;
}

// A font file starts with a 12-byte header followed by 16-byte table records. Cutting at 40
// therefore ends inside the second record, and 12 + 8 is the offset field of the first. The
// collection strings pass their length of 12 explicitly, because construction from a plain literal
// would stop at the first zero byte.
const BrokenFontCase kBrokenFonts[] = {
    {"empty", [](const std::string&) { return std::string(); }, 0, "too short"},
    {"text_file", [](const std::string&) { return std::string("this is not a font at all"); }, 0,
     "not a TrueType"},
    {"header_only", [](const std::string& good) { return good.substr(0, 12); }, 0, "cut short"},
    {"cut_in_the_directory", [](const std::string& good) { return good.substr(0, 40); }, 0, "cut short"},
    {"cut_in_half", [](const std::string& good) { return good.substr(0, good.size() / 2); }, 0,
     "past the end"},
    // Tables are padded to four bytes: eight bytes off the end always cut into the last one.
    {"end_cut_off", [](const std::string& good) { return good.substr(0, good.size() - 8); }, 0,
     "past the end"},
    // The first table's offset pointed far outside the file.
    {"table_offset_outside", [](const std::string& good) { return SetU32(good, 12 + 8, 0x7FFFFFF0u); }, 0,
     "past the end"},
    {"second_face_of_a_plain_font", [](const std::string& good) { return good; }, 1, "holds one face"},
    {"negative_face", [](const std::string& good) { return good; }, -1, "holds one face"},
    {"collection_without_faces", [](const std::string&) { return std::string("ttcf\0\1\0\0\0\0\0\0", 12); },
     0, "not face 0"},
    {"collection_cut_short", [](const std::string&) { return std::string("ttcf\0\1\0\0\0\0\0\x09", 12); }, 0,
     "collection header is cut short"},
};

class BrokenFontTest : public ::testing::TestWithParam<BrokenFontCase> {};

TEST_P(BrokenFontTest, IsRefusedWithItsReasonLogged) {
  const std::string good = FontBytes(kLatinRegular);
  ASSERT_FALSE(good.empty()) << "is the content built?";
  // Starts after the intact file has been read, so it holds the messages of the broken load alone.
  ErrorLogCapture log;
  EXPECT_EQ(Font::Load(GetParam().make(good), GetParam().faceIndex, "fonts/broken.ttf"), nullptr);
  // Exactly one line may name the file: a refusal is neither silent nor reported twice.
  ASSERT_EQ(log.Count("fonts/broken.ttf"), 1) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains(GetParam().reason)) << ::testing::PrintToString(log.Lines());
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so new cases must follow suit.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenFontTest, ::testing::ValuesIn(kBrokenFonts),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Font, EveryTruncationOfARealFontIsRefusedOrUsableWithoutCrashing) {
  const std::string good = FontBytes(testing::kFallbackRegular);
  ASSERT_FALSE(good.empty());
  ErrorLogCapture log;
  // Steps of 97 bytes sample lengths across the file, starting with an empty one, without loading
  // the font once per byte.
  for (std::size_t length = 0; length < good.size(); length += 97) {
    const auto font = Font::Load(good.substr(0, length), 0, "cut");
    // A cut font may still load. If it does, it has to be able to draw a digit.
    if (font != nullptr) {
      EXPECT_FALSE(font->Rasterise(font->GlyphIndex(U'1'), 20).empty()) << length;
    }
  }
  EXPECT_GT(log.Count("cut"), 0);
}

}  // namespace
}  // namespace pb
