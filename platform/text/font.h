#pragma once
// One face of a TrueType or OpenType file (glyf or CFF outlines; a collection holds several faces).
// Sizes are em sizes in pixels: a 48 px font maps its em square onto 48 pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

// Pixels at one size: ascent above the baseline (positive), descent below it (negative), the face's
// extra gap between lines.
struct FontVerticalMetrics {
  float ascent = 0;
  float descent = 0;
  float lineGap = 0;
  float LineHeight() const { return ascent - descent + lineGap; }
};

// Coverage of one glyph, rows top first. (left, top) is where its top-left pixel sits relative to the pen
// on the baseline, y downwards (top is negative for glyphs above the baseline).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> coverage;
  bool empty() const { return width <= 0 || height <= 0; }
};

class Font {
 public:
  // The face `faceIndex` of the file's bytes, or null when the file is not a usable font; the reason is
  // logged naming `name` (the file name, for the log).
  static std::shared_ptr<const Font> Load(std::string bytes, int faceIndex, std::string_view name);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return _name; }
  // Unique for the run: caches key on it rather than on the address.
  std::uint64_t id() const { return _id; }

  // 0 (the face's missing-glyph box) when the face has no glyph for the code point.
  int GlyphIndex(char32_t codePoint) const;
  bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

  FontVerticalMetrics VerticalMetrics(float pixelSize) const;
  float Advance(int glyph, float pixelSize) const;
  // Pair adjustment between two glyphs of this face (kern table or GPOS pairs); 0 when it has none.
  float Kerning(int left, int right, float pixelSize) const;
  // Anti-aliased coverage; empty for blank glyphs (the space) and for sizes beyond kMaxGlyphPixels.
  GlyphBitmap Rasterise(int glyph, float pixelSize) const;

  static constexpr int kMaxGlyphPixels = 1024;

 private:
  struct Face;
  Font(std::string name, std::unique_ptr<Face> face);
  float Scale(float pixelSize) const;

  std::string _name;
  std::uint64_t _id;
  std::unique_ptr<Face> _face;
};

}  // namespace pb
