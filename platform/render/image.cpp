/*
 * Maps pixel coordinates to bytes in tightly packed rows through one offset calculation, shared by
 * reading and writing.
 */
#include "platform/render/image.h"

#include <cassert>

namespace pb {
namespace {

// Gives the index of the pixel's first byte: in an RGB24 image 4 wide, (2, 1) is (1 * 4 + 2) * 3 =
// 18. Widening before multiplying keeps large images from overflowing int.
std::size_t Offset(const Image& image, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
         static_cast<std::size_t>(image.channels());
}

}  // namespace

Image Image::Blank(int width, int height, ImageFormat format) {
  assert(width >= 0 && height >= 0 && "negative image size");
  Image image{width, height, format, {}};
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                          static_cast<std::size_t>(image.channels()),
                      0);
  return image;
}

Rgba8 Image::Pixel(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the image");
  const std::uint8_t* p = pixels.data() + Offset(*this, x, y);
  switch (format) {
    case ImageFormat::r8:
      return {p[0], 0, 0, 255};
    case ImageFormat::rgb24:
      return {p[0], p[1], p[2], 255};
    case ImageFormat::rgba32:
      return {p[0], p[1], p[2], p[3]};
  }
  // Reached only if format holds a value outside the enum.
  return {};
}

void Image::SetPixel(int x, int y, Rgba8 colour) {
  assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the image");
  std::uint8_t* p = pixels.data() + Offset(*this, x, y);
  p[0] = colour.r;
  // Stops after the stored channels, since further bytes belong to the next pixel; the colour's
  // other channels are dropped.
  if (format == ImageFormat::r8) return;
  p[1] = colour.g;
  p[2] = colour.b;
  if (format == ImageFormat::rgba32) p[3] = colour.a;
}

}  // namespace pb
