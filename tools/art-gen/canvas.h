#pragma once
// Owners for cairo objects and the few raster steps the generator needs beyond cairo itself.
#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pb::art_gen {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A transparent ARGB32 image with a drawing context on it. Cairo's coordinates: pixels, y downwards.
class Canvas {
 public:
  Canvas(int width, int height);
  // Takes over an existing image surface (for instance one read from a file).
  explicit Canvas(SurfacePtr surface);

  cairo_t* cr() const { return _context.get(); }
  cairo_surface_t* surface() const { return _surface.get(); }
  int width() const;
  int height() const;

 private:
  SurfacePtr _surface;
  ContextPtr _context;
};

// The surface as a PNG file; an error message when cairo fails.
std::optional<std::string> WritePng(cairo_surface_t* surface, const std::filesystem::path& file);

// A PNG file as an ARGB32 surface; nullptr when it cannot be read.
SurfacePtr ReadPng(const std::filesystem::path& file);

// Blurs every channel of a premultiplied ARGB32 surface in place: three box passes each way, close to
// a Gaussian of about the given radius. Pixels beyond the edges count as transparent.
void BlurSurface(cairo_surface_t* surface, int radius);

}  // namespace pb::art_gen
