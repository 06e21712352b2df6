/*
 * Loads one face of a TrueType or OpenType file held in memory and answers metric and bitmap
 * questions about it through stb_truetype. Load checks the face offset, the table directory,
 * stb_truetype's own initialisation, and then the glyph count and em size; the first problem found
 * is logged and gives null. The measuring methods work in font units and turn them into pixels
 * with Scale.
 */
#include "platform/text/font.h"

#include <atomic>
#include <cmath>
#include <optional>

#include "platform/error_log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace pb {
namespace {

// Big-endian. Each byte passes through unsigned char, since a signed char of 0x80 or more would
// spread its sign bit over the higher bytes. The caller must make sure that four bytes exist at
// `at`.
std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
  };
  return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
}

std::uint32_t ReadU16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1]));
}

// stb_truetype trusts the offsets it reads, so every table of the face must lie inside the file before it
// sees the bytes. Returns the reason the face is unusable, or nothing.
std::optional<std::string> CheckTableDirectory(const std::string& bytes, std::size_t faceOffset) {
  // The 12-byte header must fit before the table count inside it can be read.
  if (faceOffset + 12 > bytes.size()) return "the table directory is cut short";
  const std::uint32_t tableCount = ReadU16(bytes, faceOffset + 4);
  if (tableCount == 0) return "it has no tables";
  // Each table has a 16-byte record after the header: ten tables at face offset 0 end at byte 172.
  const std::size_t directoryEnd = faceOffset + 12 + 16 * static_cast<std::size_t>(tableCount);
  if (directoryEnd > bytes.size()) return "the table directory is cut short";
  for (std::size_t entry = faceOffset + 12; entry < directoryEnd; entry += 16) {
    // Held in 64 bits so that the sum cannot wrap: in 32 bits, 0xFFFFFFF0 + 0x20 would become 0x10
    // and pass the check.
    const std::uint64_t offset = ReadU32(bytes, entry + 8);
    const std::uint64_t length = ReadU32(bytes, entry + 12);
    if (offset + length > bytes.size())
      return "table '" + bytes.substr(entry, 4) + "' lies past the end of the file";
  }
  return std::nullopt;
}

std::optional<std::string> FindFaceOffset(const std::string& bytes, int faceIndex, int& offset) {
  if (bytes.size() < 12) return "the file is too short to be a font";
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.compare(0, 4, "ttcf") == 0) {
    const std::uint32_t faceCount = ReadU32(bytes, 8);
    // One four-byte offset per face follows the 12-byte collection header, so three faces need 24
    // bytes. This is checked before stb_truetype looks up an entry there.
    if (12 + 4 * static_cast<std::uint64_t>(faceCount) > bytes.size())
      return "the collection header is cut short";
    if (faceIndex < 0 || static_cast<std::uint32_t>(faceIndex) >= faceCount)
      return "the collection has " + std::to_string(faceCount) + " faces, not face " +
             std::to_string(faceIndex);
  } else if (stbtt_GetNumberOfFonts(data) != 1) {
    return "the file is not a TrueType or OpenType font";
  } else if (faceIndex != 0) {
    return "the file holds one face, not face " + std::to_string(faceIndex);
  }
  offset = stbtt_GetFontOffsetForIndex(data, faceIndex);
  if (offset < 0 || static_cast<std::size_t>(offset) >= bytes.size())
    return "the face's offset is outside the file";
  return std::nullopt;
}

// Atomic, so fonts created on different threads still get different ids.
std::atomic<std::uint64_t> nextFontId{1};

}  // namespace

struct Font::Face {
  std::string bytes;  // stbtt_fontinfo points into these
  stbtt_fontinfo info{};
};

std::shared_ptr<const Font> Font::Load(std::string bytes, int faceIndex, std::string_view name) {
  // Face is on the heap before stb_truetype stores pointers into its bytes, so handing over the
  // unique_ptr later leaves those pointers valid.
  auto face = std::make_unique<Face>();
  face->bytes = std::move(bytes);
  int offset = 0;
  std::optional<std::string> problem = FindFaceOffset(face->bytes, faceIndex, offset);
  if (!problem) problem = CheckTableDirectory(face->bytes, static_cast<std::size_t>(offset));
  if (!problem &&
      stbtt_InitFont(&face->info, reinterpret_cast<const unsigned char*>(face->bytes.data()), offset) == 0)
    problem = "a table the renderer needs (cmap, head, hhea, hmtx, glyph outlines) is missing or broken";
  if (!problem) {
    const int glyphCount = face->info.numGlyphs;
    const std::size_t head = static_cast<std::size_t>(face->info.head);
    // The directory check does not promise that the head table is long enough. If the field would
    // lie past the end of the file, the 0 used instead fails the range check below.
    const std::uint32_t unitsPerEm = head + 20 <= face->bytes.size() ? ReadU16(face->bytes, head + 18) : 0;
    if (glyphCount <= 0)
      problem = "it has no glyphs";
    else if (unitsPerEm < 16 || unitsPerEm > 16384)
      problem = "its em size is out of range";
  }
  if (problem) {
    LogError("Font '" + std::string(name) + "' face " + std::to_string(faceIndex) +
             " not loaded: " + *problem);
    return nullptr;
  }
  return std::shared_ptr<const Font>(new Font(std::string(name), std::move(face)));
}

Font::Font(std::string name, std::unique_ptr<Face> face)
    : _name(std::move(name)), _id(nextFontId++), _face(std::move(face)) {}

// Defined here because deleting the unique_ptr's Face needs the complete type.
Font::~Font() = default;

// The pixel size is that of the em: with 1000 units per em, 20 pixels give a scale of 0.02, and an
// advance of 500 units becomes 10 pixels.
float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&_face->info, pixelSize); }

// Gives 0, the missing-glyph entry, for a code point the font does not map.
int Font::GlyphIndex(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint));
}

// Descent is measured upwards from the baseline like ascent, so it is normally negative.
FontVerticalMetrics Font::VerticalMetrics(float pixelSize) const {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&_face->info, &ascent, &descent, &lineGap);
  const float scale = Scale(pixelSize);
  return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
          static_cast<float>(lineGap) * scale};
}

float Font::Advance(int glyph, float pixelSize) const {
  int advance = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(&_face->info, glyph, &advance, &leftBearing);
  return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(int left, int right, float pixelSize) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&_face->info, left, right)) * Scale(pixelSize);
}

GlyphBitmap Font::Rasterise(int glyph, float pixelSize) const {
  GlyphBitmap bitmap;
  const float scale = Scale(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&_face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  const int width = x1 - x0;
  const int height = y1 - y0;
  // A glyph without an outline, such as a space, gives the default bitmap, and so does one larger
  // than kMaxGlyphPixels on either side.
  if (width <= 0 || height <= 0 || width > kMaxGlyphPixels || height > kMaxGlyphPixels) return bitmap;
  bitmap.width = width;
  bitmap.height = height;
  // The box is relative to the glyph's origin with y pointing down, so top is negative for a glyph
  // that rises above the baseline.
  bitmap.left = x0;
  bitmap.top = y0;
  bitmap.coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  stbtt_MakeGlyphBitmap(&_face->info, bitmap.coverage.data(), width, height, width, scale, scale, glyph);
  return bitmap;
}

}  // namespace pb
