/*
 * Collects a word's glyphs into one coverage mask and paints that mask in up to three layers.
 * RenderWordImage lays out the text, rasterises each glyph into the face mask and, when there is
 * an outline, has Dilate make a grown copy. Each pixel is then built from the back to the front
 * with Over: shadow, outline, face. The masks and the image share one size, fixed beforehand with
 * room for the outline and the shadow's shift, so the same x and y mean the same pixel in all of
 * them.
 */
#include "content/word_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/text_layout.h"
#include "platform/text/utf8.h"

namespace pb {

namespace {

// Coverage 0..1 per pixel, rows top first.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> values;

  // Outside the mask the coverage is 0, so the shadow can be looked up at shifted positions near
  // the edges.
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return values[static_cast<std::size_t>(y * width + x)];
  }
  // Unlike At this checks nothing: the caller must keep x and y inside the mask.
  float& operator()(int x, int y) { return values[static_cast<std::size_t>(y * width + x)]; }
};

// The mask grown by `radius` pixels, with a soft edge: each pixel takes the largest of its
// neighbours' coverage times the disc's weight at that neighbour.
Mask Dilate(const Mask& mask, float radius) {
  // The word is drawn at start-up, so this is start-up time. The mask is padded by the disc's reach so
  // that every tap is a plain offset, and the taps go heaviest (and nearest) first: once a tap's weight
  // is no more than the best found, no later tap can beat it.
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  const int paddedWidth = mask.width + 2 * reach;
  std::vector<float> padded(static_cast<std::size_t>(paddedWidth * (mask.height + 2 * reach)), 0);
  for (int y = 0; y < mask.height; ++y)
    std::copy_n(mask.values.begin() + y * mask.width, mask.width,
                padded.begin() + (y + reach) * paddedWidth + reach);
  struct Tap {
    int offset;
    float weight, distance;
  };
  std::vector<Tap> disc;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      // The weight is 1 up to radius - 0.5 and falls evenly to 0 at radius + 0.5. For a radius of
      // 2, a tap at distance 2 weighs 0.5 and one at 2.24 about 0.26.
      const float weight = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
      if (weight > 0) disc.push_back({dy * paddedWidth + dx, weight, distance});
    }
  }
  std::sort(disc.begin(), disc.end(), [](const Tap& a, const Tap& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.distance < b.distance;
  });

  Mask grown{mask.width, mask.height, mask.values};
  for (int y = 0; y < mask.height; ++y) {
    // Points at pixel (0, y) inside the padding, so a tap's offset from any pixel of the row stays
    // within the buffer.
    const float* row = padded.data() + (y + reach) * paddedWidth + reach;
    for (int x = 0; x < mask.width; ++x) {
      const float* centre = row + x;
      float best = *centre;
      for (const Tap& tap : disc) {
        // Coverage is at most 1, so a tap yields no more than its weight. A fully covered pixel
        // stops at the first tap.
        if (tap.weight <= best) break;
        best = std::max(best, centre[tap.offset] * tap.weight);
      }
      grown(x, y) = best;
    }
  }
  return grown;
}

// Straight-alpha "over": `colour` at `coverage` laid on `below`.
Color Over(Color below, Color colour, float coverage) {
  const float a = colour.a * coverage;
  const float outA = a + below.a * (1 - a);
  // Neither layer shows here, and mix would divide by zero.
  if (outA <= 0) return {0, 0, 0, 0};
  // Each colour counts by its share of the resulting alpha: an opaque colour at coverage 0.5 over
  // another opaque one gives the average of the two, with alpha 1.
  auto mix = [&](float top, float bottom) { return (top * a + bottom * below.a * (1 - a)) / outA; };
  return {mix(colour.r, below.r), mix(colour.g, below.g), mix(colour.b, below.b), outA};
}

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

Image RenderWordImage(const FontChain& chain, std::string_view utf8, float pixelSize,
                      const LabelMaterial& material) {
  if (chain.empty()) return {};
  const std::vector<char32_t> text = DecodeUtf8(utf8);
  const TextLayout layout = LayoutText(text, chain, {.pixelSize = pixelSize});
  const float scale = pixelSize / 48;
  const bool outlined = material.outlineWidth > 0 && material.outlineColor.a > 0;
  const float outline = outlined ? material.outlineWidth * scale : 0;
  const bool shadowed = material.shadowColor.a > 0;
  const int shiftX = shadowed ? static_cast<int>(std::lround(material.shadowOffset.x * scale)) : 0;
  const int shiftY = shadowed ? static_cast<int>(std::lround(material.shadowOffset.y * scale)) : 0;
  // The outline's soft edge ends half a pixel beyond its width; rounding up and adding 2 leaves
  // room for it.
  const int margin = static_cast<int>(std::ceil(outline)) + 2;
  // Only a shadow going left or up moves the word's origin. A shiftX of -3 starts the word 3
  // pixels further right, and the width below grows by the same 3; a shift of +3 needs that room
  // on the right alone.
  const int originX = margin + std::max(0, -shiftX), originY = margin + std::max(0, -shiftY);

  Mask face;
  face.width = static_cast<int>(std::ceil(layout.size.x)) + 2 * margin + std::abs(shiftX);
  face.height = static_cast<int>(std::ceil(layout.size.y)) + 2 * margin + std::abs(shiftY);
  face.values.assign(static_cast<std::size_t>(face.width * face.height), 0);
  bool drawn = false;
  for (const PlacedGlyph& placed : layout.glyphs) {
    const GlyphBitmap bitmap = chain.face(placed.glyph.face).Rasterise(placed.glyph.glyph, pixelSize);
    const int left = originX + static_cast<int>(std::lround(placed.x)) + bitmap.left;
    const int top = originY + static_cast<int>(std::lround(placed.baseline)) + bitmap.top;
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const int px = left + x, py = top + y;
        if (px < 0 || py < 0 || px >= face.width || py >= face.height) continue;
        const float coverage = bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)] / 255.0f;
        if (coverage > 0) drawn = true;
        // Where glyphs overlap, the larger coverage wins instead of the last one drawn, so a faint
        // edge cannot cut into a neighbour.
        face(px, py) = std::max(face(px, py), coverage);
      }
    }
  }
  if (!drawn) return {};

  const Mask body = outlined ? Dilate(face, outline) : face;
  Image image = Image::Blank(face.width, face.height, ImageFormat::rgba32);
  for (int y = 0; y < face.height; ++y) {
    for (int x = 0; x < face.width; ++x) {
      Color pixel{0, 0, 0, 0};
      // The shadow is cast by the body, so it includes the outline. Reading at x - shiftX moves it
      // forward: with a shift of 3, pixel 10 shows the coverage of pixel 7.
      if (shadowed) pixel = Over(pixel, material.shadowColor, body.At(x - shiftX, y - shiftY));
      if (outlined) pixel = Over(pixel, material.outlineColor, body.At(x, y));
      pixel = Over(pixel, material.faceColor, face.At(x, y));
      image.SetPixel(x, y, {Byte(pixel.r), Byte(pixel.g), Byte(pixel.b), Byte(pixel.a)});
    }
  }
  return image;
}

}  // namespace pb
