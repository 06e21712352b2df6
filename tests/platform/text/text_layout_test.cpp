/*
 * Lays out short texts with two real fonts and checks the lines they break into, the size of the
 * block and the place of each tested glyph. The fixture builds a chain of a Latin face and a
 * Chinese face. Wrap widths are measured with that same chain at run time, so the wrap cases hold
 * no pixel widths of their own beyond a small slack. The glyphs of a layout are turned back into
 * one UTF-8 string per line, which lets a case state its result as plain text.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/font_library.h"
#include "platform/text/utf8.h"
#include "tests/platform/text/text_test_fonts.h"

namespace pb {
namespace {

constexpr float kSize = 40;

// Encodes by range, one to four bytes. U+5173 falls in the three-byte range: 0xE0 | 5, 0x80 | 0x05
// and 0x80 | 0x33 give E5 85 B3. Surrogates and values above 0x10FFFF are not checked for.
std::string Utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Rebuilds the text from the glyphs and not from the source string, so a space or line end that
// the layout dropped is missing here too. A line without glyphs gives an empty string.
std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    std::u32string text;
    for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
      text += layout.glyphs[i].codePoint;
    lines.push_back(Utf8(text));
  }
  return lines;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest()
      : library(testing::ContentFolder()),
        chain(library.Chain({{testing::kLatinRegular, 0}, {testing::kChineseRegular, 0}})) {}

  TextLayout Layout(std::string_view utf8, TextLayoutSettings settings) {
    const std::vector<char32_t> text = DecodeUtf8(utf8);
    return LayoutText(text, chain, settings);
  }
  float Width(std::string_view utf8) { return MeasureText(utf8, chain, kSize).x; }

  // Must stay declared before `chain`: members are initialised in declaration order, and the chain
  // is made by calling the library.
  FontLibrary library;
  FontChain chain;
};

struct WrapCase {
  const char* name;
  const char* text;
  const char* widthOf;  // the wrap width is this text's width plus `slack` (null: no wrapping)
  // Half a pixel keeps rounding from pushing the measured text itself over the limit. A negative
  // value makes the limit too narrow for it. Ignored when `widthOf` is null.
  float slack;
  std::vector<std::string> lines;
};

// In the full stop case two characters fit, but the third may not start a line, so 卡 moves down
// with it: 关, then 卡。, then 关卡. The opening mark case is the reverse: 「 still fits on the first
// line but may not end it.
const WrapCase kWrapCases[] = {
    {"fits_on_one_line", "hello world", "hello world", 0.5f, {"hello world"}},
    {"breaks_at_the_space", "hello world", "hello world", -1, {"hello", "world"}},
    {"keeps_words_that_fit", "one two three", "one two", 0.5f, {"one two", "three"}},
    {"drops_every_space_at_a_break", "one   two", "one", 0.5f, {"one", "two"}},
    {"long_word_is_cut", "abcdefghij", "abcde", 0.5f, {"abcde", "fghij"}},
    {"long_word_after_a_short_one", "hi abcdefghij", "abcde", 0.5f, {"hi", "abcde", "fghij"}},
    {"narrower_than_a_letter", "abc", "a", -5, {"a", "b", "c"}},
    {"explicit_newline", "a\nb", nullptr, 0, {"a", "b"}},
    {"empty_line_between", "a\n\nb", nullptr, 0, {"a", "", "b"}},
    {"windows_line_end", "a\r\nb", nullptr, 0, {"a", "b"}},
    {"newline_and_wrapping", "ab ab\nab", "ab", 0.5f, {"ab", "ab", "ab"}},
    {"lead_spaces_kept_on_a_first_line", "  indented", nullptr, 0, {"  indented"}},
    {"cjk_between_characters", "关卡关卡", "关卡", 0.5f, {"关卡", "关卡"}},
    {"cjk_after_latin", "ab关卡", "ab关", 0.5f, {"ab关", "卡"}},
    {"cjk_full_stop_never_starts_a_line", "关卡。关卡", "关卡", 0.5f, {"关", "卡。", "关卡"}},
    {"cjk_opening_mark_never_ends_a_line", "关卡「关」", "关卡「", 0.5f, {"关卡", "「关」"}},
    {"latin_digits_stay_together_after_cjk", "关卡12", "关卡1", 0.5f, {"关卡", "12"}},
};

class TextWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, BreaksIntoTheExpectedLines) {
  ASSERT_EQ(chain.size(), 2) << "is the content built?";
  const WrapCase& c = GetParam();
  // A width of 0 stands for no wrapping, so a measured width plus its slack has to stay above 0
  // for a case that should wrap.
  const float width = c.widthOf != nullptr ? Width(c.widthOf) + c.slack : 0;
  const TextLayout layout = Layout(c.text, {.pixelSize = kSize, .wrapWidth = width});
  EXPECT_EQ(LineTexts(layout), c.lines);
  for (const TextLine& line : layout.lines) {
    // A single glyph may be wider than the limit, since a line takes at least one: "abc" at 5
    // pixels less than an "a" still gives three lines.
    if (width > 0 && line.glyphCount > 1) {
      EXPECT_LE(line.width, width);
    }
  }
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrapTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TextLayoutTest, MeasuresTheBlockOfItsLines) {
  ASSERT_FALSE(chain.empty());
  const FontVerticalMetrics metrics = chain.VerticalMetrics(kSize);
  EXPECT_EQ(MeasureText("", chain, kSize), (Vec2{0, 0}));
  const Vec2 one = MeasureText("wide line", chain, kSize);
  // The descent is subtracted because it is negative below the baseline: an ascent of 38 and a
  // descent of -10 would give a height of 48. A single line has no line gap in it.
  EXPECT_NEAR(one.y, metrics.ascent - metrics.descent, 1e-3);
  const Vec2 two = MeasureText("wide line\nab", chain, kSize);
  // The block is as wide as its widest line, so the shorter second line changes the height alone.
  EXPECT_EQ(two.x, one.x);
  EXPECT_NEAR(two.y, one.y + metrics.LineHeight(), 1e-3);
  // Trailing spaces take no width; sizes scale with the font size.
  EXPECT_EQ(MeasureText("wide line   ", chain, kSize).x, one.x);
  EXPECT_NEAR(MeasureText("wide line", chain, 2 * kSize).x, 2 * one.x, 0.01);
}

TEST_F(TextLayoutTest, LineSpacingMultipliesTheDistanceBetweenBaselines) {
  ASSERT_FALSE(chain.empty());
  const FontVerticalMetrics metrics = chain.VerticalMetrics(kSize);
  const TextLayout layout = Layout("a\nb\nc", {.pixelSize = kSize, .lineSpacing = 1.5f});
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_NEAR(layout.lines[0].baseline, metrics.ascent, 1e-3);
  EXPECT_NEAR(layout.lines[2].baseline - layout.lines[1].baseline, 1.5f * metrics.LineHeight(), 1e-3);
  // Three lines have two distances between baselines, each 1.5 line heights, which makes 3. The
  // spacing adds nothing above the first line or below the last.
  EXPECT_NEAR(layout.size.y, metrics.ascent - metrics.descent + 3 * metrics.LineHeight(), 1e-3);
}

TEST_F(TextLayoutTest, KerningTightensPairs) {
  ASSERT_FALSE(chain.empty());
  const Font& latin = chain.face(0);
  // The width the pair would have without kerning, as the plain sum of both advances.
  const float apart =
      latin.Advance(latin.GlyphIndex(U'A'), kSize) + latin.Advance(latin.GlyphIndex(U'V'), kSize);
  const TextLayout layout = Layout("AV", {.pixelSize = kSize});
  EXPECT_LT(layout.size.x, apart - 0.5f);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  // Shows that the kerning moves the second glyph itself and is not just taken off the total
  // width.
  EXPECT_LT(layout.glyphs[1].x, latin.Advance(latin.GlyphIndex(U'A'), kSize));
}

TEST_F(TextLayoutTest, GlyphsOfTheChainComeFromTheirFaces) {
  const TextLayout layout = Layout("A关", {.pixelSize = kSize});
  ASSERT_EQ(layout.glyphs.size(), 2u);
  // The indices follow the order in which the fixture lists the faces: Latin is 0 and Chinese is
  // 1.
  EXPECT_EQ(layout.glyphs[0].glyph.face, 0);
  EXPECT_EQ(layout.glyphs[1].glyph.face, 1);
}

struct AlignCase {
  HorizontalAlignment horizontal;
  VerticalAlignment vertical;
  float xShare;  // of the free width before the line
  float yShare;  // of the free height above the block
};

class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesEveryLineInTheBox) {
  ASSERT_FALSE(chain.empty());
  const Vec2 box{400, 300};
  const TextLayout layout = Layout("Hi\nlonger line", {.pixelSize = kSize,
                                                       .horizontal = GetParam().horizontal,
                                                       .vertical = GetParam().vertical,
                                                       .boxSize = box});
  ASSERT_EQ(layout.lines.size(), 2u);
  const float ascent = chain.VerticalMetrics(kSize).ascent;
  // Vertical alignment moves the block as a whole, while the loop below checks each line against
  // its own free width.
  const float top = (box.y - layout.size.y) * GetParam().yShare;
  for (const TextLine& line : layout.lines) {
    EXPECT_NEAR(line.x, (box.x - line.width) * GetParam().xShare, 1e-3);
    // Glyph positions already include the alignment, so nothing has to add the line's offset to
    // them.
    EXPECT_NEAR(layout.glyphs[line.firstGlyph].x, line.x, 1e-3);
  }
  EXPECT_NEAR(layout.lines[0].baseline, top + ascent, 1e-3);
  EXPECT_EQ(layout.glyphs.back().baseline, layout.lines[1].baseline);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextAlignTest,
    ::testing::Values(AlignCase{HorizontalAlignment::left, VerticalAlignment::top, 0, 0},
                      AlignCase{HorizontalAlignment::center, VerticalAlignment::middle, 0.5f, 0.5f},
                      AlignCase{HorizontalAlignment::right, VerticalAlignment::bottom, 1, 1},
                      AlignCase{HorizontalAlignment::right, VerticalAlignment::top, 1, 0},
                      AlignCase{HorizontalAlignment::left, VerticalAlignment::bottom, 0, 1}));

// Without a face there is nothing to measure with, and the result is no lines at all instead of
// one empty line.
TEST(TextLayout, EmptyChainLaysOutNothing) {
  const std::vector<char32_t> text = DecodeUtf8("abc");
  const TextLayout layout = LayoutText(text, FontChain(), {});
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_EQ(layout.size, (Vec2{0, 0}));
}

}  // namespace
}  // namespace pb
