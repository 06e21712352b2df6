/*
 * Turns glyphs into rectangles on shared 8-bit pages. Get looks a glyph up and on a miss
 * rasterises it, dilates it if an outline is wanted and hands it to Pack, which finds room through
 * PlaceOnPage, copies the coverage and widens the page's dirty rows. PageTexture sends those rows
 * to a live texture or makes a new one, so ask for it after the Get calls whose glyphs are to be
 * drawn. Pages and entries are added but not evicted.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/error_log.h"
#include "platform/text/atlas_page_texture.h"

namespace pb {
namespace {

// Every packed bitmap gets a transparent border, so linear filtering at a quad's edge never reads a
// neighbour's pixels.
constexpr int kBorder = 1;

}  // namespace

struct GlyphAtlas::Page {
  // Kept as long as the page, because a texture that is no longer live is rebuilt from it.
  Image image;
  std::vector<Shelf> shelves;
  std::shared_ptr<detail::AtlasPageTexture> texture;
  int dirtyFirst = 0;  // image rows not yet uploaded: [dirtyFirst, dirtyEnd)
  int dirtyEnd = 0;
};

GlyphBitmap DilateCoverage(const GlyphBitmap& bitmap, float radius) {
  if (bitmap.empty() || radius <= 0) return bitmap;
  // The fade ends half a pixel beyond the radius, so the reach is rounded up from there: radius 2
  // gives 3, and a 10 x 12 bitmap grows to 16 x 18.
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  GlyphBitmap grown;
  grown.width = bitmap.width + 2 * reach;
  grown.height = bitmap.height + 2 * reach;
  grown.left = bitmap.left - reach;
  grown.top = bitmap.top - reach;
  grown.coverage.assign(static_cast<std::size_t>(grown.width) * static_cast<std::size_t>(grown.height), 0);
  // The weight of a source pixel at each offset: full inside the radius, fading over the last pixel.
  std::vector<float> weights;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      // With radius 2, distance 1 weighs 1, distance 2 weighs 0.5 and distance 3 nothing. The
      // centre is pinned to 1 because a radius below 0.5 would otherwise thin the glyph itself:
      // 0.25 would give 0.75.
      weights.push_back(dx == 0 && dy == 0 ? 1.0f : std::clamp(radius + 0.5f - distance, 0.0f, 1.0f));
    }
  }
  const int side = 2 * reach + 1;
  for (int sy = 0; sy < bitmap.height; ++sy) {
    for (int sx = 0; sx < bitmap.width; ++sx) {
      const float value = bitmap.coverage[static_cast<std::size_t>(sy * bitmap.width + sx)];
      if (value == 0) continue;
      for (int dy = -reach; dy <= reach; ++dy) {
        const int ty = sy + reach + dy;
        for (int dx = -reach; dx <= reach; ++dx) {
          const float weight = weights[static_cast<std::size_t>((dy + reach) * side + dx + reach)];
          if (weight == 0) continue;
          const int tx = sx + reach + dx;
          std::uint8_t& target = grown.coverage[static_cast<std::size_t>(ty * grown.width + tx)];
          // The maximum, unlike a sum, cannot pass 255 where discs overlap, and it makes the order
          // of the source pixels irrelevant.
          target = std::max(target, static_cast<std::uint8_t>(std::lround(value * weight)));
        }
      }
    }
  }
  return grown;
}

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(pageSize) {
  assert(pageSize >= 16 && "an atlas page must hold at least a small glyph");
}

GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Get(const Font& font, int glyph, int pixelSize, float outlinePixels) {
  // Rounded before the key is built, so close widths share an entry: 1.3 becomes 5 quarters and is
  // dilated by 1.25. Negative widths count as 0.
  const int outlineQuarters = std::max(0, static_cast<int>(std::lround(outlinePixels * 4)));
  const Key key{font.id(), glyph, pixelSize, outlineQuarters};
  if (auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;
  GlyphBitmap bitmap = font.Rasterise(glyph, static_cast<float>(pixelSize));
  if (outlineQuarters > 0) bitmap = DilateCoverage(bitmap, static_cast<float>(outlineQuarters) / 4);
  // Blank and oversized glyphs are cached too, with page -1, so they are not rasterised or logged
  // again. The returned reference survives later insertions because map nodes do not move.
  return _glyphs.emplace(key, Pack(bitmap)).first->second;
}

AtlasGlyph GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
  AtlasGlyph entry;
  if (bitmap.empty()) return entry;
  const int width = bitmap.width + 2 * kBorder;
  const int height = bitmap.height + 2 * kBorder;
  if (width > _pageSize || height > _pageSize) {
    LogError("Glyph of " + std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) +
             " pixels does not fit an atlas page of " + std::to_string(_pageSize) + "; it is not drawn");
    return entry;
  }
  int x = 0, y = 0;
  std::size_t pageIndex = 0;
  while (pageIndex < _pages.size() && !PlaceOnPage(*_pages[pageIndex], width, height, x, y)) ++pageIndex;
  // A fresh page has no shelves, so a bitmap that passed the size check above lands at 0, 0.
  if (pageIndex == _pages.size()) {
    auto page = std::make_unique<Page>();
    page->image = Image::Blank(_pageSize, _pageSize, ImageFormat::r8);
    _pages.push_back(std::move(page));
    [[maybe_unused]] const bool placed = PlaceOnPage(*_pages.back(), width, height, x, y);
    assert(placed && "a fitting glyph always goes onto a fresh page");
  }
  Page& page = *_pages[pageIndex];
  // Only the inner area is written; the border stays as Image::Blank left it. Source rows are
  // bitmap.width apart, page rows _pageSize.
  for (int row = 0; row < bitmap.height; ++row) {
    const auto source = bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
    const auto target =
        page.image.pixels.begin() + static_cast<std::ptrdiff_t>(y + kBorder + row) * _pageSize + x + kBorder;
    std::copy(source, source + bitmap.width, target);
  }
  // An empty range is replaced, not merged: taking the minimum with the reset value 0 would
  // stretch the upload to the top of the page.
  if (page.dirtyEnd <= page.dirtyFirst) {
    page.dirtyFirst = y;
    page.dirtyEnd = y + height;
  } else {
    page.dirtyFirst = std::min(page.dirtyFirst, y);
    page.dirtyEnd = std::max(page.dirtyEnd, y + height);
  }
  entry.page = static_cast<int>(pageIndex);
  entry.x = x;
  entry.y = y;
  entry.width = width;
  entry.height = height;
  // Shifted out by the border, so a quad that spans the whole rectangle still puts the glyph
  // itself in its place.
  entry.left = static_cast<float>(bitmap.left - kBorder);
  entry.top = static_cast<float>(bitmap.top - kBorder);
  return entry;
}

// Shelf packing: glyphs of one size share a row. A glyph goes onto the lowest shelf that is tall enough
// without wasting more than a third of it, else onto a new shelf below the last.
bool GlyphAtlas::PlaceOnPage(Page& page, int width, int height, int& x, int& y) {
  for (Shelf& shelf : page.shelves) {
    // A glyph 20 high may join a shelf 20 to 30 high, but not one of 31, since 60 is less than 62.
    if (height <= shelf.height && height * 3 >= shelf.height * 2 && shelf.usedWidth + width <= _pageSize) {
      x = shelf.usedWidth;
      y = shelf.y;
      shelf.usedWidth += width;
      return true;
    }
  }
  const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
  if (top + height > _pageSize) return false;
  page.shelves.push_back({top, height, width});
  x = 0;
  y = top;
  return true;
}

const Image& GlyphAtlas::PageImage(int page) const {
  assert(page >= 0 && page < pageCount() && "no such atlas page");
  return _pages[static_cast<std::size_t>(page)]->image;
}

std::shared_ptr<Texture> GlyphAtlas::PageTexture(int pageIndex) {
  assert(pageIndex >= 0 && pageIndex < pageCount() && "no such atlas page");
  Page& page = *_pages[static_cast<std::size_t>(pageIndex)];
  if (page.texture == nullptr || !page.texture->IsLive()) {
    page.texture = detail::AtlasPageTexture::Create(page.image);
  } else if (page.dirtyEnd > page.dirtyFirst) {
    page.texture->UpdateRows(page.image, page.dirtyFirst, page.dirtyEnd);
  }
  // A new texture is made from the full image and an update covers the range, so nothing is
  // pending after either branch.
  page.dirtyFirst = page.dirtyEnd = 0;
  return page.texture;
}

}  // namespace pb
