#pragma once
// Glyphs rasterised on demand and packed into R8 texture pages, cached by face, glyph, pixel size and
// outline width. A glyph never moves once packed, so quads built from an entry stay valid; pages are
// uploaded to the GPU when a texture is asked for after new glyphs were added.
//
// The outline of a glyph is its coverage dilated by the outline width: drawn under the face in the
// outline colour it gives an even border, and the shadow is the same shape drawn offset.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/image.h"
#include "platform/text/font.h"

namespace pb {

class Texture;

struct AtlasGlyph {
  int page = -1;  // -1: nothing to draw (a blank glyph such as the space)
  // Pixel rectangle in the page image, from its top-left (what the uvs span).
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Where the rectangle's top-left sits relative to the pen on the baseline, pixels, y downwards.
  float left = 0;
  float top = 0;
  bool empty() const { return page < 0; }
};

class GlyphAtlas {
 public:
  static constexpr int kDefaultPageSize = 1024;
  explicit GlyphAtlas(int pageSize = kDefaultPageSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph at an integer pixel size, dilated by `outlinePixels` (0: the plain coverage; widths are
  // kept in quarter pixels). Rasterises and packs it on first use.
  const AtlasGlyph& Get(const Font& font, int glyph, int pixelSize, float outlinePixels = 0);

  int pageSize() const { return _pageSize; }
  int pageCount() const { return static_cast<int>(_pages.size()); }
  const Image& PageImage(int page) const;
  // The page's texture, current with every glyph added so far; needs a live GraphicsContext.
  std::shared_ptr<Texture> PageTexture(int page);

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int usedWidth = 0;
  };
  struct Page;
  using Key = std::tuple<std::uint64_t, int, int, int>;  // font id, glyph, pixel size, outline quarters

  AtlasGlyph Pack(const GlyphBitmap& bitmap);
  bool PlaceOnPage(Page& page, int width, int height, int& x, int& y);

  int _pageSize;
  std::vector<std::unique_ptr<Page>> _pages;
  std::map<Key, AtlasGlyph> _glyphs;
};

// The coverage grown by `radius` pixels with a soft edge (a disc around every covered pixel), on a
// bitmap enlarged by the radius on every side.
GlyphBitmap DilateCoverage(const GlyphBitmap& bitmap, float radius);

}  // namespace pb
