/*
 * Draws flat cairo shapes with light laid over them. The shading tables list black's opacity
 * across the pencil, PaintDarkness turns such a table into a gradient, and FillShaded goes through
 * PaintShaded, so plain fills and patterns are darkened in the same way.
 */
#include "tools/art-gen/shading.h"

#include "tools/art-gen/canvas.h"

namespace pb::art_gen {

Shading CylinderShading() { return {{0, 0.22}, {0.2, 0}, {0.55, 0.1}, {0.88, 0.34}, {1, 0.46}}; }

// Two stops at one place make a hard edge: with a halfWidth of 20, the stops at 0.25 meet at y =
// -10, where darkness jumps from 0 to 0.12.
Shading HexShading() {
  // Seen from the side, the faces take a quarter, a half and a quarter of the width.
  return {{0, 0.04}, {0.25, 0}, {0.25, 0.12}, {0.75, 0.16}, {0.75, 0.36}, {1, 0.42}};
}

Shading MetallicShading() {
  return {{0, 0.22},    {0.12, 0},    {0.25, 0.05}, {0.25, 0.2}, {0.45, 0.06},
          {0.75, 0.26}, {0.75, 0.42}, {0.9, 0.28},  {1, 0.5}};
}

void SetColour(cairo_t* cr, Colour colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

namespace {

void PaintDarkness(cairo_t* cr, double halfWidth, const Shading& shading) {
  PatternPtr gradient(cairo_pattern_create_linear(0, -halfWidth, 0, halfWidth));
  for (const ShadeStop& stop : shading) {
    cairo_pattern_add_color_stop_rgba(gradient.get(), stop.at, 0, 0, 0, stop.darkness);
  }
  cairo_set_source(cr, gradient.get());
  cairo_paint(cr);
}

}  // namespace

void PaintShaded(cairo_t* cr, const PathBuilder& drawing, double halfWidth, const Shading& shading) {
  cairo_push_group(cr);
  drawing(cr);
  cairo_new_path(cr);
  // ATOP keeps the group's own opacity, so pixels the drawing left clear stay clear.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  PaintDarkness(cr, halfWidth, shading);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void FillShaded(cairo_t* cr, const PathBuilder& path, Colour colour, double halfWidth,
                const Shading& shading) {
  PaintShaded(
      cr,
      [&](cairo_t* context) {
        path(context);
        SetColour(context, colour);
        cairo_fill(context);
      },
      halfWidth, shading);
}

}  // namespace pb::art_gen
