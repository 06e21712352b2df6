/*
 * Wraps cairo image surfaces for drawing and moves them to and from PNG files, with a blur that
 * works directly on the pixels. ReadPng hands over an owned ARGB32 surface that a Canvas can take
 * over and draw on, and WritePng stores the result. Failures come back as a null surface or an
 * error text, not as exceptions. Code that touches pixels directly must flush cairo's pending
 * drawing first and mark the surface dirty afterwards, as BlurSurface does.
 */
#include "tools/art-gen/canvas.h"

#include <cassert>
#include <cstdint>
#include <vector>

namespace pb::art_gen {

Canvas::Canvas(int width, int height)
    : Canvas(SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))) {}

// The context is made from _surface, so _surface has to stay declared before _context in the
// class: members are initialised in declaration order.
Canvas::Canvas(SurfacePtr surface) : _surface(std::move(surface)), _context(cairo_create(_surface.get())) {
  assert(cairo_surface_get_type(_surface.get()) == CAIRO_SURFACE_TYPE_IMAGE && "a canvas draws on an image");
}

int Canvas::width() const { return cairo_image_surface_get_width(_surface.get()); }
int Canvas::height() const { return cairo_image_surface_get_height(_surface.get()); }

std::optional<std::string> WritePng(cairo_surface_t* surface, const std::filesystem::path& file) {
  cairo_surface_flush(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    return std::string("cairo: ") + cairo_status_to_string(cairo_surface_status(surface));
  }
  const cairo_status_t written = cairo_surface_write_to_png(surface, file.c_str());
  if (written != CAIRO_STATUS_SUCCESS) {
    return "cannot write " + file.string() + ": " + cairo_status_to_string(written);
  }
  return std::nullopt;
}

SurfacePtr ReadPng(const std::filesystem::path& file) {
  SurfacePtr read(cairo_image_surface_create_from_png(file.c_str()));
  // Cairo reports a failed read through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(read.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Always hand back ARGB32, whatever the file held.
  const int width = cairo_image_surface_get_width(read.get());
  const int height = cairo_image_surface_get_height(read.get());
  SurfacePtr argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  ContextPtr context(cairo_create(argb.get()));
  cairo_set_source_surface(context.get(), read.get(), 0, 0);
  cairo_paint(context.get());
  cairo_surface_flush(argb.get());
  return argb;
}

namespace {

// One box pass over `count` values spaced `step` apart: each becomes the rounded mean of the values within
// `radius` of it, zeros beyond the ends.
void BoxPass(std::uint8_t* first, int count, int step, int radius, std::vector<int>& scratch) {
  // The pass overwrites its input, so the sums are taken from this copy.
  scratch.assign(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) scratch[static_cast<std::size_t>(i)] = first[i * step];
  const int window = 2 * radius + 1;
  int sum = 0;
  for (int i = 0; i < radius && i < count; ++i) sum += scratch[static_cast<std::size_t>(i)];
  for (int i = 0; i < count; ++i) {
    if (i + radius < count) sum += scratch[static_cast<std::size_t>(i + radius)];
    if (i - radius - 1 >= 0) sum -= scratch[static_cast<std::size_t>(i - radius - 1)];
    // Adding half the window before dividing rounds to nearest.
    first[i * step] = static_cast<std::uint8_t>((sum + window / 2) / window);
  }
}

}  // namespace

void BlurSurface(cairo_surface_t* surface, int radius) {
  assert(cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 && "the blur works on ARGB32");
  if (radius <= 0) return;
  cairo_surface_flush(surface);
  std::uint8_t* data = cairo_image_surface_get_data(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Three box passes of a third of the radius each approach a Gaussian.
  const int boxRadius = radius / 3 > 0 ? radius / 3 : 1;
  std::vector<int> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y) {
      // All four channels get the same filter, so no colour value can rise above its alpha and the
      // pixels stay validly premultiplied.
      for (int channel = 0; channel < 4; ++channel) {
        BoxPass(data + static_cast<std::ptrdiff_t>(y) * stride + channel, width, 4, boxRadius, scratch);
      }
    }
    for (int x = 0; x < width; ++x) {
      for (int channel = 0; channel < 4; ++channel) {
        BoxPass(data + x * 4 + channel, height, stride, boxRadius, scratch);
      }
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace pb::art_gen
