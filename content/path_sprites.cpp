/*
 * Turns a path or an outline into a white picture by testing pixel centres against its geometry.
 * Both entry points follow one route: a Frame is fitted to the points, which fixes the image size
 * and scale, each candidate pixel is mapped to path units and painted if inside, and the Frame
 * then wraps the image with its centre and scale. A stroke is tested triangle by triangle against
 * its strip mesh, an area by the even-odd rule over the whole image.
 */
#include "content/path_sprites.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/bezier_path.h"
#include "platform/strip_mesh.h"

namespace pb {

namespace {

// The image's frame: the points' bounds plus a margin, at a whole number of pixels, capped in size.
struct Frame {
  Vec2 min;
  int width = 0, height = 0;
  float ppu = 0;

  Frame(const std::vector<Vec2>& points, float pixelsPerUnit) : ppu(pixelsPerUnit) {
    // The bounds start inverted so that the first point sets both corners. The list must not be
    // empty, or they would stay at these extremes.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (Vec2 p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    constexpr float kMargin = 0.05f;
    constexpr int kMaxSide = 2048;
    min = {lo.x - kMargin, lo.y - kMargin};
    const float spanX = hi.x - lo.x + 2 * kMargin, spanY = hi.y - lo.y + 2 * kMargin;
    // The longer side decides the cap and both axes share the result, so the shape keeps its
    // proportions: a span of 32 units asked for at 100 pixels per unit drops to 64, giving 2048
    // pixels.
    ppu = std::min(ppu, static_cast<float>(kMaxSide) / std::max(spanX, spanY));
    width = std::max(1, static_cast<int>(std::ceil(spanX * ppu)));
    height = std::max(1, static_cast<int>(std::ceil(spanY * ppu)));
  }
  // Pixel centre (column x from the left, row y from the top) in path units.
  Vec2 At(int x, int y) const {
    // Rows count down while path y grows up, hence the flip: with a height of 4 at 1 pixel per
    // unit, row 0 lies at min.y + 3.5 and row 3 at min.y + 0.5.
    return {min.x + (static_cast<float>(x) + 0.5f) / ppu,
            min.y + (static_cast<float>(height - y) - 0.5f) / ppu};
  }
  // The centre comes from the whole-pixel size, not from the bounds, because rounding up extends
  // the image a little to the right and top.
  PathSprite Sprite(Image image) const {
    return {std::move(image),
            {min.x + static_cast<float>(width) / ppu / 2, min.y + static_cast<float>(height) / ppu / 2},
            ppu};
  }
};

bool InsideEvenOdd(const std::vector<Vec2>& polygon, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    // Counts the edges crossed to the right of the point. The strict comparison on one side only
    // counts a shared vertex once and skips horizontal edges, so the division never meets a zero
    // height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool InsideTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
  const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  // Mixed signs mean outside. This accepts either winding, and a point on an edge counts as
  // inside, so neighbouring triangles leave no gap.
  return !(negative && positive);
}

void Paint(Image& image, int x, int y) { image.SetPixel(x, y, {255, 255, 255, 255}); }

}  // namespace

PathSprite StrokeSprite(const BezierPath& path, float width, float pixelsPerUnit) {
  const StripMesh strip = BuildStripMesh(path, width);
  if (strip.indices.empty()) return {};
  std::vector<Vec2> corners;
  // One corner is kept per mesh position, in order, so the strip's indices apply to this list
  // unchanged.
  for (Vec3 p : strip.positions) corners.push_back({p.x, p.y});
  const Frame frame(corners, pixelsPerUnit);
  Image image = Image::Blank(frame.width, frame.height, ImageFormat::rgba32);
  for (std::size_t t = 0; t + 2 < strip.indices.size(); t += 3) {
    const Vec2 a = corners[strip.indices[t]], b = corners[strip.indices[t + 1]],
               c = corners[strip.indices[t + 2]];
    // Only the pixels of the triangle's box are tested.
    const float loX = std::min({a.x, b.x, c.x}), hiX = std::max({a.x, b.x, c.x});
    const float loY = std::min({a.y, b.y, c.y}), hiY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(0, static_cast<int>((loX - frame.min.x) * frame.ppu) - 1);
    const int x1 = std::min(frame.width - 1, static_cast<int>((hiX - frame.min.x) * frame.ppu) + 1);
    // The top row comes from the highest y. One spare pixel is added on each side against
    // rounding, then clamped to the image: with 100 rows and a top edge 90.5 pixels up, the scan
    // starts at row 8.
    const int y0 = std::max(0, frame.height - 1 - static_cast<int>((hiY - frame.min.y) * frame.ppu) - 1);
    const int y1 =
        std::min(frame.height - 1, frame.height - 1 - static_cast<int>((loY - frame.min.y) * frame.ppu) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (InsideTriangle(a, b, c, frame.At(x, y))) Paint(image, x, y);
  }
  return frame.Sprite(std::move(image));
}

PathSprite AreaSprite(const std::vector<Vec2>& outline, float pixelsPerUnit) {
  if (outline.size() < 3) return {};
  const Frame frame(outline, pixelsPerUnit);
  Image image = Image::Blank(frame.width, frame.height, ImageFormat::rgba32);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (InsideEvenOdd(outline, frame.At(x, y))) Paint(image, x, y);
  return frame.Sprite(std::move(image));
}

}  // namespace pb
