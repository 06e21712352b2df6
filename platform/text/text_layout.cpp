/*
 * Places decoded text as lines of glyphs. LayoutText splits it at newlines, MeasureParagraph finds
 * each character's glyph, advance and kerning, and WrapParagraph cuts the paragraph into index
 * ranges. Glyphs are first placed from x 0 and moved into the box once the widest line and the
 * line count are known. Wrapping, RangeWidth and placement each leave out the kerning of a line's
 * first character; they must agree, or lines would overflow or align wrongly.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <string_view>

#include "platform/text/utf8.h"

namespace pb {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
         (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Characters that never start a line (closing marks, small kana) or never end one (opening marks).
constexpr std::u32string_view kNoLineStart =
    U"、。，．：；！？）」』】〕〉》”’ゝゞーぁぃぅぇぉっゃゅょァィゥェォッャュョ!),.:;?]}";
constexpr std::u32string_view kNoLineEnd = U"（「『【〔〈《“‘([{";

// One character of a paragraph with its advance and the kerning against the one before it.
struct Measured {
  char32_t codePoint;
  ChainGlyph glyph;
  float advance;
  float kerning;
};

// Half-open indices into the paragraph's measured items; begin equal to end is an empty line,
// which still takes a line's height.
struct LineRange {
  std::size_t begin;
  std::size_t end;  // trailing spaces excluded
};

// Needs a chain with at least one face: an empty one yields face -1, for which chain.face throws.
// LayoutText returns early in that case.
std::vector<Measured> MeasureParagraph(std::span<const char32_t> text, const FontChain& chain,
                                       float pixelSize) {
  std::vector<Measured> measured;
  measured.reserve(text.size());
  for (const char32_t c : text) {
    const ChainGlyph glyph = chain.Find(c);
    const Font& face = chain.face(glyph.face);
    float kerning = 0;
    // Glyph indices have meaning only within their own face, so a pair that straddles two faces
    // gets no kerning.
    if (!measured.empty() && measured.back().glyph.face == glyph.face)
      kerning = face.Kerning(measured.back().glyph.glyph, glyph.glyph, pixelSize);
    measured.push_back({c, glyph, face.Advance(glyph.glyph, pixelSize), kerning});
  }
  return measured;
}

float RangeWidth(const std::vector<Measured>& items, LineRange range) {
  float width = 0;
  for (std::size_t i = range.begin; i < range.end; ++i)
    width += items[i].advance + (i > range.begin ? items[i].kerning : 0);
  return width;
}

std::size_t TrimSpacesBefore(const std::vector<Measured>& items, std::size_t begin, std::size_t end) {
  while (end > begin && IsSpace(items[end - 1].codePoint)) --end;
  return end;
}

// Greedy wrapping: each line takes as much as fits, breaking at the last opportunity before the overflow.
std::vector<LineRange> WrapParagraph(const std::vector<Measured>& items, float wrapWidth) {
  std::vector<LineRange> lines;
  std::size_t begin = 0;
  const std::size_t count = items.size();
  // With advances of 10, no kerning and a wrap width of 35, "ab cd" overflows at c (40): the first
  // line is [0, 2) and the next begins at 3.
  while (true) {
    // Spaces that open a paragraph are kept as its indent.
    if (!lines.empty())
      while (begin < count && IsSpace(items[begin].codePoint))
        ++begin;  // a wrapped line drops its lead spaces
    float x = 0;
    std::size_t breakEnd = begin;   // the line's end at the last opportunity (begin: none yet)
    std::size_t breakNext = begin;  // where the next line starts after it
    std::size_t i = begin;
    for (; i < count; ++i) {
      const Measured& item = items[i];
      if (IsSpace(item.codePoint)) {
        if (i > begin) {
          // In a run of spaces the end stays before the first one while the next start moves past
          // each. Leading spaces trim back to begin, which counts as no opportunity.
          breakEnd = TrimSpacesBefore(items, begin, i);
          breakNext = i + 1;
        }
      } else if (i > begin && CanBreakBetween(items[i - 1].codePoint, item.codePoint)) {
        // Recorded ahead of the width test, so a break directly before the overflowing character
        // can be used.
        breakEnd = breakNext = i;
      }
      const float next = x + item.advance + (i > begin ? item.kerning : 0);
      // Spaces may hang over the edge, as they are trimmed from the line's end. Requiring i >
      // begin puts at least one character on each line, so the loop advances even when a single
      // glyph is wider than the wrap width.
      if (wrapWidth > 0 && !IsSpace(item.codePoint) && next > wrapWidth && i > begin) break;
      x = next;
    }
    // An empty paragraph ends here at once with one empty line, so blank lines keep their height
    // and LayoutText has at least one line to count.
    if (i == count) {
      lines.push_back({begin, TrimSpacesBefore(items, begin, count)});
      return lines;
    }
    if (breakEnd > begin) {
      lines.push_back({begin, breakEnd});
      begin = breakNext;
    } else {
      lines.push_back({begin, i});  // one word wider than the line: cut it here
      begin = i;
    }
  }
}

// Relies on the enum values: 0, 1 and 2 give none, half and all of the space. Negative space, from
// text larger than its box, makes centred text stick out equally on both sides.
float AlignOffset(float space, int alignment) { return space * 0.5f * static_cast<float>(alignment); }

}  // namespace

bool CanBreakBetween(char32_t before, char32_t after) {
  // One CJK side is enough, so a line may also break between a Latin letter and an ideograph.
  if (!IsCjk(before) && !IsCjk(after)) return false;
  // U+3000 lies within the CJK ranges and would pass the test above; breaks at spaces belong to
  // WrapParagraph, which drops the space.
  if (IsSpace(before) || IsSpace(after)) return false;
  return kNoLineStart.find(after) == std::u32string_view::npos &&
         kNoLineEnd.find(before) == std::u32string_view::npos;
}

TextLayout LayoutText(std::span<const char32_t> text, const FontChain& chain,
                      const TextLayoutSettings& settings) {
  TextLayout layout;
  if (chain.empty() || text.empty()) return layout;
  const FontVerticalMetrics metrics = chain.VerticalMetrics(settings.pixelSize);
  const float lineHeight = metrics.LineHeight() * settings.lineSpacing;

  std::size_t paragraphStart = 0;
  // The equality gives text that ends in a newline a last empty paragraph: "a\n" makes two lines.
  while (paragraphStart <= text.size()) {
    std::size_t paragraphEnd = paragraphStart;
    while (paragraphEnd < text.size() && text[paragraphEnd] != U'\n') ++paragraphEnd;
    std::span<const char32_t> paragraph = text.subspan(paragraphStart, paragraphEnd - paragraphStart);
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph = paragraph.first(paragraph.size() - 1);

    const std::vector<Measured> items = MeasureParagraph(paragraph, chain, settings.pixelSize);
    for (const LineRange range : WrapParagraph(items, settings.wrapWidth)) {
      TextLine line;
      line.firstGlyph = layout.glyphs.size();
      line.baseline = metrics.ascent + static_cast<float>(layout.lines.size()) * lineHeight;
      float x = 0;
      for (std::size_t i = range.begin; i < range.end; ++i) {
        if (i > range.begin) x += items[i].kerning;
        layout.glyphs.push_back({items[i].glyph, items[i].codePoint, x, line.baseline});
        x += items[i].advance;
      }
      line.glyphCount = layout.glyphs.size() - line.firstGlyph;
      line.width = RangeWidth(items, range);
      layout.size.x = std::max(layout.size.x, line.width);
      layout.lines.push_back(line);
    }
    paragraphStart = paragraphEnd + 1;
  }
  layout.size.y = metrics.ascent - metrics.descent + static_cast<float>(layout.lines.size() - 1) * lineHeight;

  const Vec2 box{settings.boxSize.x > 0 ? settings.boxSize.x : layout.size.x,
                 settings.boxSize.y > 0 ? settings.boxSize.y : layout.size.y};
  const float top = AlignOffset(box.y - layout.size.y, static_cast<int>(settings.vertical));
  for (TextLine& line : layout.lines) {
    line.x = AlignOffset(box.x - line.width, static_cast<int>(settings.horizontal));
    line.baseline += top;
    for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      layout.glyphs[i].x += line.x;
      layout.glyphs[i].baseline = line.baseline;
    }
  }
  return layout;
}

Vec2 MeasureText(std::string_view utf8, const FontChain& chain, float pixelSize, float wrapWidth,
                 float lineSpacing) {
  const std::vector<char32_t> text = DecodeUtf8(utf8);
  return LayoutText(text, chain, {.pixelSize = pixelSize, .wrapWidth = wrapWidth, .lineSpacing = lineSpacing})
      .size;
}

}  // namespace pb
