/*
 * Draws parts of vector shapes with cairo on a shared pixel grid. MeasureSprite finds the pixel
 * rectangle a drawing needs, and RenderSpritePng paints a drawing into an image of a given
 * rectangle. Both set the grid transform first and then let PreparePart add the shape's transform
 * and path, so measured and drawn pixels agree. A cairo save and restore around each part keeps
 * its transform and stroke settings from reaching the next one.
 */
#include "tools/level-import/sprite_raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace pb::level_import {
namespace {

constexpr int kAntialiasMargin = 2;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// cairo_matrix_t holds xx, yx, xy, yy, x0, y0, the order of SVG's matrix(a b c d e f), so the
// entries pass straight across.
cairo_matrix_t ToCairo(const Affine& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }

void AddSubpath(cairo_t* cr, const Subpath& subpath) {
  cairo_move_to(cr, subpath.start.x, subpath.start.y);
  for (const Cubic& segment : subpath.segments) {
    cairo_curve_to(cr, segment.c1.x, segment.c1.y, segment.c2.x, segment.c2.y, segment.end.x, segment.end.y);
  }
  if (subpath.closed) cairo_close_path(cr);
}

// Sets up the path and paint parameters of one part in the shape's own coordinates (the current
// transform must map picture coordinates to pixels).
void PreparePart(cairo_t* cr, const Shape& shape, const SpritePart& part) {
  // This transform is still in force when the caller strokes, so the line width is in the shape's
  // units: width 2 under a scale of 3 on a grid of 10 pixels per unit comes out 60 pixels wide.
  const cairo_matrix_t shapeTransform = ToCairo(shape.transform);
  cairo_transform(cr, &shapeTransform);
  // cairo_restore does not bring back an earlier path and the extents calls leave theirs in place,
  // so without this a part would be measured together with those before it.
  cairo_new_path(cr);
  if (part.subpath) {
    AddSubpath(cr, shape.geometry[*part.subpath]);
  } else {
    for (const Subpath& subpath : shape.geometry) AddSubpath(cr, subpath);
  }
  const Style& style = shape.style;
  if (!part.stroke) {
    cairo_set_fill_rule(
        cr, style.fillRule == FillRule::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    return;
  }
  cairo_set_line_width(cr, style.strokeWidth);
  cairo_set_miter_limit(cr, style.miterLimit);
  switch (style.lineCap) {
    case LineCap::kButt:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      break;
    case LineCap::kRound:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      break;
    case LineCap::kSquare:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
      break;
  }
  switch (style.lineJoin) {
    case LineJoin::kMiter:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      break;
    case LineJoin::kRound:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      break;
    case LineJoin::kBevel:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
      break;
  }
}

// Picture coordinates to pixels of a rectangle whose corner is (x, y) on the grid.
void SetGridTransform(cairo_t* cr, const PixelGrid& grid, int x, int y) {
  // cairo applies the last call to a point first: the origin comes off, then the scale, then the
  // shift to the rectangle. With origin (10, 10), 4 pixels per unit and the corner (8, 0), the
  // point (15, 12) lands on (12, 8).
  cairo_identity_matrix(cr);
  cairo_translate(cr, -x, -y);
  cairo_scale(cr, grid.pixelsPerUnit, grid.pixelsPerUnit);
  cairo_translate(cr, -grid.origin.x, -grid.origin.y);
}

}  // namespace

PixelRect MeasureSprite(const std::vector<Shape>& shapes, const SpriteDrawing& drawing,
                        const PixelGrid& grid) {
  // Nothing is painted here, and the extents calls take no account of the surface's size, so one
  // pixel is enough.
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  const Context context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (const SpritePart& part : drawing.parts) {
    cairo_save(cr);
    SetGridTransform(cr, grid, 0, 0);
    PreparePart(cr, shapes[part.shape], part);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (part.stroke) {
      cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);  // in the shape's coordinates
    } else {
      cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    }
    // The box's corners in pixels.
    const bool covers = x1 > x0 && y1 > y0;
    // A rotated box can have its extremes at any corner, so all four are mapped. The result may
    // then be larger than the ink, but not smaller.
    for (const auto& [cx, cy] :
         {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
      // A part without ink reports an empty box, which would otherwise pull the bounds towards a
      // point that is not drawn.
      if (!covers) break;
      double px = cx, py = cy;
      cairo_user_to_device(cr, &px, &py);
      minX = any ? std::min(minX, px) : px;
      minY = any ? std::min(minY, py) : py;
      maxX = any ? std::max(maxX, px) : px;
      maxY = any ? std::max(maxY, py) : py;
      any = true;
    }
    cairo_restore(cr);
  }
  // Errors stick to a cairo context, so one check covers all the calls above. A failure gives the
  // same empty rectangle as a drawing without ink.
  if (!any || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return {};
  // Ink from 10.3 to 20.6 gives x = 10 - 2 = 8 and a width of 21 + 2 - 8 = 15.
  const int x = static_cast<int>(std::floor(minX)) - kAntialiasMargin;
  const int y = static_cast<int>(std::floor(minY)) - kAntialiasMargin;
  return {x, y, static_cast<int>(std::ceil(maxX)) + kAntialiasMargin - x,
          static_cast<int>(std::ceil(maxY)) + kAntialiasMargin - y};
}

std::optional<std::string> RenderSpritePng(const std::vector<Shape>& shapes, const SpriteDrawing& drawing,
                                           const PixelGrid& grid, const PixelRect& rect,
                                           const std::filesystem::path& file) {
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width, rect.height));
  const Context context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  if (drawing.background) {
    cairo_set_source_rgb(cr, drawing.background->r / 255.0, drawing.background->g / 255.0,
                         drawing.background->b / 255.0);
    cairo_paint(cr);
  }
  for (const SpritePart& part : drawing.parts) {
    const Shape& shape = shapes[part.shape];
    cairo_save(cr);
    SetGridTransform(cr, grid, rect.x, rect.y);
    PreparePart(cr, shape, part);
    const std::optional<Rgb> color = part.stroke ? shape.style.StrokeColor() : shape.style.FillColor();
    const Rgb ink = drawing.ink == SpriteInk::kWhiteMask ? Rgb{255, 255, 255} : color.value_or(Rgb{});
    // The white mask replaces the colour only. The opacities still multiply, so an opacity of 0.5
    // with a fill opacity of 0.5 gives alpha 0.25.
    const double alpha =
        shape.style.opacity * (part.stroke ? shape.style.strokeOpacity : shape.style.fillOpacity);
    cairo_set_source_rgba(cr, ink.r / 255.0, ink.g / 255.0, ink.b / 255.0, alpha);
    if (part.stroke) {
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    return std::string("cairo: ") + cairo_status_to_string(cairo_status(cr));
  const cairo_status_t written = cairo_surface_write_to_png(surface.get(), file.c_str());
  if (written != CAIRO_STATUS_SUCCESS) {
    return "cannot write " + file.filename().string() + " (" + cairo_status_to_string(written) + ")";
  }
  return std::nullopt;
}

}  // namespace pb::level_import
