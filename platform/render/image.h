#pragma once
// Pixels in memory: read back from the GPU, decoded from PNG, or made by code.
#include <cstdint>
#include <vector>

namespace pb {

enum class ImageFormat { r8 = 1, rgb24 = 3, rgba32 = 4 };  // the value is the number of channels

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend constexpr bool operator==(Rgba8, Rgba8) = default;
};

// Tightly packed rows, top row first (the order of PNG files).
struct Image {
  int width = 0;
  int height = 0;
  ImageFormat format = ImageFormat::rgb24;
  std::vector<std::uint8_t> pixels;

  // All zero (transparent black; RGB24 black).
  static Image Blank(int width, int height, ImageFormat format);

  int channels() const { return static_cast<int>(format); }
  bool empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top. Missing channels read as 0 (colour) and 255 (alpha).
  Rgba8 Pixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba8 colour);
};

}  // namespace pb
