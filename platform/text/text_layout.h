#pragma once
// Lines of text at a pixel size: measuring, wrapping to a width and aligning inside a box.
//
// Lines break at explicit line breaks, at spaces (the space is dropped at the break) and between CJK
// characters (not before closing or after opening punctuation); a word wider than the whole width is cut
// between characters. Coordinates are pixels from the box's top-left, y downwards.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/text/font_chain.h"

namespace pb {

enum class HorizontalAlignment { left = 0, center = 1, right = 2 };
enum class VerticalAlignment { top = 0, middle = 1, bottom = 2 };

struct TextLayoutSettings {
  float pixelSize = 32;
  float wrapWidth = 0;    // > 0: lines wrap to this width
  float lineSpacing = 1;  // multiple of the first face's line height
  HorizontalAlignment horizontal = HorizontalAlignment::left;
  VerticalAlignment vertical = VerticalAlignment::top;
  // The box the text is aligned in; a zero side takes the text's own extent.
  Vec2 boxSize{};
};

// A glyph's pen position: x on the line, y the line's baseline.
struct PlacedGlyph {
  ChainGlyph glyph;
  char32_t codePoint = 0;
  float x = 0;
  float baseline = 0;
};

struct TextLine {
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  float x = 0;      // where the line starts after alignment
  float width = 0;  // trailing spaces not counted
  float baseline = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // blanks included, trailing spaces at breaks left out
  std::vector<TextLine> lines;
  // The text block: the widest line, and from the first line's ascent to the last line's descent.
  Vec2 size{};
};

TextLayout LayoutText(std::span<const char32_t> text, const FontChain& chain,
                      const TextLayoutSettings& settings);

// The block size of UTF-8 text (LayoutText's size).
Vec2 MeasureText(std::string_view utf8, const FontChain& chain, float pixelSize, float wrapWidth = 0,
                 float lineSpacing = 1);

// Whether a line may break between two characters without a space (CJK text).
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace pb
