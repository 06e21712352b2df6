#include "content/decoration_images.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace pb {

namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr int kSamplesPerAxis = 4;  // 16 samples a pixel smooth every edge

// The picture of a shape given as the colour at each point (pixels from the top-left, y downwards),
// averaged over several samples per pixel with premultiplied alpha. A template, so that the shape's
// function is inlined into the sample loop: these pictures are painted at start-up.
template <typename ColourAt>
Image Paint(int width, int height, const ColourAt& colourAt) {
  Image image = Image::Blank(width, height, ImageFormat::rgba32);
  constexpr float kStep = 1.0f / kSamplesPerAxis;
  constexpr float kSamples = kSamplesPerAxis * kSamplesPerAxis;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          const Color c = colourAt(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * kStep,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * kStep);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
      };
      const Rgba8 pixel =
          a > 0 ? Rgba8{byte(r / a), byte(g / a), byte(b / a), byte(a / kSamples)} : Rgba8{0, 0, 0, 0};
      image.SetPixel(x, y, pixel);
    }
  }
  return image;
}

float Hypot(float x, float y) { return std::sqrt(x * x + y * y); }

constexpr Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

}  // namespace

Image DotImage(int size) {
  const float radius = static_cast<float>(size) / 2;
  return Paint(size, size, [radius](float x, float y) {
    return Hypot(x - radius, y - radius) <= radius - 0.5f ? Color::White() : kClear;
  });
}

Image RingImage(int size, float thickness) {
  const float outer = static_cast<float>(size) / 2 - 0.5f;
  const float inner = outer * (1 - thickness);
  const float rim = std::max(1.5f, static_cast<float>(size) / 40);
  return Paint(size, size, [=](float x, float y) {
    const float d = Hypot(x - outer - 0.5f, y - outer - 0.5f);
    if (d > outer || d < inner) return kClear;
    // A darker rim on both edges gives the ring some depth once tinted.
    return d > outer - rim || d < inner + rim ? Shade(Color::White(), 0.7f) : Color::White();
  });
}

Image FlagImage(int size) {
  const float s = static_cast<float>(size);
  const float poleLeft = 0.16f * s, poleRight = 0.22f * s, poleTop = 0.06f * s, foot = 0.96f * s;
  const float clothLeft = poleRight, clothRight = 0.92f * s, clothTop = 0.1f * s, clothBottom = 0.52f * s;
  constexpr Color kPole{0.32f, 0.3f, 0.36f, 1};
  constexpr Color kDark{0.15f, 0.14f, 0.2f, 1};
  constexpr Color kLight{0.98f, 0.98f, 0.98f, 1};
  return Paint(size, size, [=](float x, float y) {
    // The cloth waves a little along its length.
    const float along = (x - clothLeft) / (clothRight - clothLeft);
    const float wave = 0.03f * s * std::sin(along * 6.2832f);
    if (x >= clothLeft && x <= clothRight && y >= clothTop + wave && y <= clothBottom + wave) {
      const int column = static_cast<int>(along * 5);
      const int row = static_cast<int>((y - clothTop - wave) / (clothBottom - clothTop) * 3);
      const Color cell = (column + row) % 2 == 0 ? kDark : kLight;
      // A thin dark border keeps the white cells visible on white paper.
      const bool edge = x > clothRight - 1.5f || y < clothTop + wave + 1.5f || y > clothBottom + wave - 1.5f;
      return edge ? kDark : cell;
    }
    if (x >= poleLeft && x <= poleRight && y >= poleTop && y <= foot) return kPole;
    if (Hypot(x - (poleLeft + poleRight) / 2, y - poleTop) <= 0.05f * s) return kPole;  // the knob
    return kClear;
  });
}

Image PuffImage(int size) {
  const float radius = static_cast<float>(size) / 2;
  return Paint(size, size, [radius](float x, float y) {
    const float d = std::min(Hypot(x - radius, y - radius) / radius, 1.0f);
    const float falloff = 1 - d * d;
    return Color::White().WithAlpha(falloff * falloff);
  });
}

Image DashImage(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float radius = h / 2 - 0.5f;
  return Paint(width, height, [=](float x, float y) {
    const float cx = std::clamp(x, radius + 0.5f, w - radius - 0.5f);
    return Hypot(x - cx, y - h / 2) <= radius ? Color::White() : kClear;
  });
}

Image ConfettiImage(int size) {
  const float s = static_cast<float>(size);
  return Paint(size, size, [s](float x, float y) {
    const bool inside = x >= 0.1f * s && x <= 0.9f * s && y >= 0.3f * s && y <= 0.7f * s;
    return inside ? Color::White() : kClear;
  });
}

Image SparkleImage(int size) {
  const float radius = static_cast<float>(size) / 2;
  return Paint(size, size, [radius](float x, float y) {
    const float u = std::abs(x - radius) / radius, v = std::abs(y - radius) / radius;
    // An astroid makes the four thin points; a faint disc around it the glow.
    const float star = std::sqrt(u) + std::sqrt(v);
    if (star <= 1) return Color::White();
    const float d = Hypot(u, v);
    return d < 0.6f ? Color::White().WithAlpha(0.35f * (1 - d / 0.6f)) : kClear;
  });
}

Image RibbonImage(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float tail = 0.1f * w;  // each tail's length
  const float bandTop = 0.12f * h, bandBottom = 0.88f * h;
  const float tailTop = 0.26f * h, tailBottom = h;  // the tails hang a little lower
  constexpr Color kTop{0.99f, 0.5f, 0.62f, 1};
  constexpr Color kBottom{0.88f, 0.26f, 0.47f, 1};
  constexpr Color kStitch{1, 0.92f, 0.95f, 1};
  return Paint(width, height, [=](float x, float y) {
    const bool inBand = x >= tail * 0.6f && x <= w - tail * 0.6f && y >= bandTop && y <= bandBottom;
    if (inBand) {
      const float t = (y - bandTop) / (bandBottom - bandTop);
      // Dashed stitches run along both edges.
      const bool stitchRow =
          std::abs(y - (bandTop + 0.1f * h)) < 1.2f || std::abs(y - (bandBottom - 0.1f * h)) < 1.2f;
      const bool stitchDash = std::fmod(x, 14.0f) < 8;
      if (stitchRow && stitchDash && x > tail && x < w - tail) return kStitch;
      return Color{kTop.r + (kBottom.r - kTop.r) * t, kTop.g + (kBottom.g - kTop.g) * t,
                   kTop.b + (kBottom.b - kTop.b) * t, 1};
    }
    // The tails behind the band: a V-shaped notch cut into each outer end.
    const float fromEnd = std::min(x, w - x);
    if (fromEnd > tail || y < tailTop || y > tailBottom) return kClear;
    const float middle = (tailTop + tailBottom) / 2;
    const float notch = tail * 0.45f * (1 - std::abs(y - middle) / ((tailBottom - tailTop) / 2));
    return fromEnd >= notch ? Shade(kBottom, 0.72f) : kClear;
  });
}

}  // namespace pb
