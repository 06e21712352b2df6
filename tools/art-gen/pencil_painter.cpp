/*
 * Draws a pencil in its unit frame by stacking parts with cairo: body paint first, then the
 * details of its kind, then the tip. PaintPencil looks up the geometry once and hands it down, so
 * the outlines, clips and gleams of one picture agree. The body and tip layers run the same
 * painters in white, while the details layer keeps its own colours. Neighbouring parts overlap
 * slightly, so the painting order and the shared path functions have to stay in step.
 */
#include "tools/art-gen/pencil_painter.h"

#include <algorithm>

#include "tools/art-gen/canvas.h"
#include "tools/art-gen/pencil_patterns.h"
#include "tools/art-gen/pencil_shapes.h"
#include "tools/art-gen/shading.h"

namespace pb::art_gen {

namespace {

constexpr Colour kWhite{1, 1, 1};
constexpr Colour kWood{0.95, 0.78, 0.56};
constexpr Colour kPlastic{0.96, 0.96, 0.97};
constexpr Colour kMutedGrey{0.78, 0.79, 0.82};
// How far wood and plastic reach under the paint, so no seam shows between them (about a pixel).
constexpr double kTuck = 0.004;

Shading BodyShading(const PencilStyle& style) {
  if (style.pattern == PencilPattern::kMetallic) return MetallicShading();
  return style.kind == PencilKind::kHexPencil ? HexShading() : CylinderShading();
}

// A soft white gleam along the lit side, fading at both ends.
void Highlight(cairo_t* cr, const PencilGeometry& g, double from, double to, double top, double bottom,
               double strength) {
  // top and bottom are fractions of the half width, negative towards the lit side, while from and
  // to are lengths along the axis. The gleam has full strength from 12% to 80% of the strip.
  PatternPtr fade(cairo_pattern_create_linear(from, 0, to, 0));
  cairo_pattern_add_color_stop_rgba(fade.get(), 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(fade.get(), 0.12, 1, 1, 1, strength);
  cairo_pattern_add_color_stop_rgba(fade.get(), 0.8, 1, 1, 1, strength);
  cairo_pattern_add_color_stop_rgba(fade.get(), 1, 1, 1, 1, 0);
  // RoundedRectangle cuts the radius of 1 down to half the strip's height, which gives round ends:
  // from -0.78 to -0.56 of a half width of 0.075 the strip is 0.0165 high, so the radius becomes
  // 0.00825.
  RoundedRectangle(cr, from, top * g.halfWidth, to, bottom * g.halfWidth, 1);
  cairo_set_source(cr, fade.get());
  cairo_fill(cr);
}

// ownColours is false for the layer that the game tints. A rainbow pencil then gets the same white
// body as the others, since coloured bands would mix with the tint.
void PaintBody(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g, Colour colour,
               bool ownColours) {
  if (ownColours && style.pattern == PencilPattern::kRainbow) {
    PaintRainbowBody(cr, g);
    return;
  }
  FillShaded(
      cr, [&](cairo_t* c) { BodyPaintPath(c, g); }, colour, g.halfWidth, BodyShading(style));
}

void PaintTip(cairo_t* cr, const PencilGeometry& g, Colour colour) {
  FillShaded(
      cr, [&](cairo_t* c) { TipPath(c, g, 0.004); }, colour, g.halfWidth, CylinderShading());
}

void PaintWoodCone(cairo_t* cr, const PencilGeometry& g) {
  cairo_save(cr);
  // The wood shows only where neither the paint nor the lead covers it.
  cairo_rectangle(cr, -1, -1, 3, 2);
  // Under the even-odd rule the big rectangle counts once and the paint or lead a second time, so
  // their insides drop out of the clip. This relies on paint and lead not overlapping: a pencil's
  // lead ends near 0.086 and its paint starts beyond 0.17.
  BodyPaintPath(cr, g, kTuck);
  TipPath(cr, g, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  // The fill rule is part of the context's state, so it goes back to winding before other shapes
  // are filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillShaded(
      cr, [&](cairo_t* c) { ConePath(c, g); }, kWood, g.halfWidth, CylinderShading());
  // Grain: faint lines running to the point.
  cairo_set_line_width(cr, 0.003);
  cairo_set_source_rgba(cr, 0.55, 0.33, 0.15, 0.22);
  for (const double across : {-0.55, -0.15, 0.3, 0.7}) {
    cairo_move_to(cr, g.leadEnd + 0.01, across * g.halfWidth * 0.45);
    cairo_line_to(cr, g.coneEnd, across * g.halfWidth);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintFerrule(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g) {
  const double h = g.halfWidth * 1.06;
  FillShaded(
      cr, [&](cairo_t* c) { FerrulePath(c, g); }, style.ferrule, h, MetallicShading());
  // Crimped rings near both ends.
  const double length = g.ferruleEnd - g.bodyEnd;
  cairo_set_line_width(cr, 0.004);
  for (const double at : {0.18, 0.3, 0.7, 0.82}) {
    const double x = g.bodyEnd + at * length;
    // The light line lies one line width behind the dark one, so the two touch without covering
    // each other: on a ferrule from 0.8 to 0.89 the first pair sits at 0.8162 and 0.8202.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_move_to(cr, x, -h);
    cairo_line_to(cr, x, h);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_move_to(cr, x + 0.004, -h);
    cairo_line_to(cr, x + 0.004, h);
    cairo_stroke(cr);
  }
}

void PaintEraser(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g) {
  FillShaded(
      cr, [&](cairo_t* c) { EraserPath(c, g); }, style.eraser, g.halfWidth, CylinderShading());
}

void PaintCrayonWrapper(cairo_t* cr, const PencilGeometry& g) {
  const double h = g.halfWidth;
  PaintShaded(
      cr,
      [&](cairo_t* c) {
        // Dark zigzag bands near both ends of the paper wrapper, and a white label between them.
        cairo_set_source_rgba(c, 0.05, 0.05, 0.1, 0.6);
        for (const double at : {0.27, 0.86}) {
          const int teeth = 6;
          cairo_move_to(c, at, -h);
          // The front edge runs in 12 steps of h / 6 from -h to h, with each odd point 0.012
          // further back. The second loop returns 0.04 behind it with the same teeth, so the band
          // keeps one width.
          for (int tooth = 0; tooth <= 2 * teeth; ++tooth) {
            cairo_line_to(c, at + (tooth % 2 == 0 ? 0 : 0.012), -h + tooth * h / teeth);
          }
          for (int tooth = 2 * teeth; tooth >= 0; --tooth) {
            cairo_line_to(c, at + 0.04 + (tooth % 2 == 0 ? 0 : 0.012), -h + tooth * h / teeth);
          }
          cairo_close_path(c);
        }
        cairo_fill(c);
        RoundedRectangle(c, 0.43, -h * 0.58, 0.7, h * 0.58, 0.03);
        SetColour(c, kWhite, 0.92);
        cairo_fill(c);
        cairo_set_source_rgba(c, 0.1, 0.1, 0.15, 0.5);
        RoundedRectangle(c, 0.47, -h * 0.22, 0.66, -h * 0.08, 0.01);
        RoundedRectangle(c, 0.49, h * 0.08, 0.62, h * 0.2, 0.01);
        cairo_fill(c);
        // Thin lines where the wrapper's paper ends.
        cairo_set_line_width(c, 0.003);
        cairo_set_source_rgba(c, 0, 0, 0, 0.25);
        for (const double at : {0.24, 0.97}) {
          cairo_move_to(c, at, -h);
          cairo_line_to(c, at, h);
        }
        cairo_stroke(c);
      },
      h, CylinderShading());
  Highlight(cr, g, 0.18, 0.97, -0.78, -0.56, 0.45);
}

void PaintMarkerDetails(cairo_t* cr, const PencilGeometry& g) {
  const double h = g.halfWidth;
  FillShaded(
      cr, [&](cairo_t* c) { MarkerHolderPath(c, g); }, kPlastic, h, CylinderShading());
  cairo_save(cr);
  // The barrel shows between the nib holder and the cap, around the ink band.
  cairo_rectangle(cr, -1, -1, 3, 2);
  // The even-odd clip cuts the ink band and the cap out of the barrel. The cap's two rectangles
  // overlap from 0.6 on and would count as visible again there, but the barrel already stops at
  // 0.584.
  BodyPaintPath(cr, g, kTuck);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillShaded(
      cr, [&](cairo_t* c) { MarkerBarrelPath(c, g); }, kPlastic, h, CylinderShading());
  cairo_restore(cr);
  // A seam between holder and barrel, the cap's rim, the clip's edge.
  cairo_set_line_width(cr, 0.003);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
  cairo_move_to(cr, g.coneEnd, -h);
  cairo_line_to(cr, g.coneEnd, h);
  cairo_move_to(cr, g.bodyEnd + 0.02, -g.capHalfWidth);
  cairo_line_to(cr, g.bodyEnd + 0.02, g.capHalfWidth);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.004);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  MarkerClipPath(cr, g);
  cairo_stroke(cr);
  Highlight(cr, g, g.coneEnd + 0.01, g.bodyEnd, -0.8, -0.58, 0.6);
  Highlight(cr, g, g.bodyEnd + 0.05, 0.97, -0.9, -0.7, 0.5);
}

// The order matters: the ferrule covers the 0.002 by which the paint runs past bodyEnd, the eraser
// covers the ferrule's last 0.004, and the gleams lie on top.
void PaintPencilDetails(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g) {
  PaintWoodCone(cr, g);
  PaintPattern(cr, style, g);
  PaintFerrule(cr, style, g);
  PaintEraser(cr, style, g);
  const bool hex = g.kind == PencilKind::kHexPencil;
  Highlight(cr, g, g.coneEnd + 0.01, g.bodyEnd - 0.01, hex ? -0.86 : -0.78, hex ? -0.66 : -0.56, 0.5);
  if (style.pattern == PencilPattern::kMetallic) {
    Highlight(cr, g, g.coneEnd + 0.04, g.bodyEnd - 0.04, -0.1, 0.06, 0.45);
  }
  Highlight(cr, g, g.ferruleEnd + 0.01, 0.985, -0.8, -0.6, 0.35);
}

void PaintDetails(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g) {
  switch (g.kind) {
    case PencilKind::kHexPencil:
    case PencilKind::kRoundPencil:
      PaintPencilDetails(cr, style, g);
      return;
    case PencilKind::kCrayon:
      PaintCrayonWrapper(cr, g);
      return;
    case PencilKind::kMarker:
      PaintMarkerDetails(cr, g);
      return;
  }
}

}  // namespace

void PaintPencil(cairo_t* cr, const PencilStyle& style, PencilLayer layer) {
  const PencilGeometry g = GeometryOf(style.kind);
  switch (layer) {
    case PencilLayer::kFullColour:
      PaintBody(cr, style, g, style.paint, true);
      PaintDetails(cr, style, g);
      PaintTip(cr, g, style.paint);
      return;
    case PencilLayer::kSilhouette: {
      // The full picture goes into a group and only its alpha is used, as a mask for the grey, so
      // the silhouette matches the coloured picture to the edge pixels. The grey is set after the
      // pop because cairo_pop_group restores the state from before the push.
      cairo_push_group(cr);
      PaintPencil(cr, style, PencilLayer::kFullColour);
      PatternPtr shape(cairo_pop_group(cr));
      SetColour(cr, kMutedGrey);
      cairo_mask(cr, shape.get());
      return;
    }
    case PencilLayer::kBody:
      PaintBody(cr, style, g, kWhite, false);
      return;
    case PencilLayer::kDetails:
      PaintDetails(cr, style, g);
      return;
    case PencilLayer::kTip:
      PaintTip(cr, g, kWhite);
      return;
  }
}

void PaintPencilShadow(cairo_t* cr, const PencilStyle& style, double swing) {
  cairo_save(cr);
  cairo_rotate(cr, swing);
  // The transform set last acts on the points first: the outline shrinks to 92% along its own axis
  // and is then turned. Both keep the origin fixed, so the shadow stays joined to the drawing
  // point.
  cairo_scale(cr, 0.92, 1.0);
  OutlinePath(cr, GeometryOf(style.kind));
  cairo_set_source_rgba(cr, 0.13, 0.1, 0.22, 0.24);
  cairo_fill(cr);
  cairo_restore(cr);
}

// 1.06 is the ferrule's overhang and 1.2 the clip's, so these factors must change together with
// FerrulePath and MarkerClipPath. A pencil gives 0.0795, a marker 0.1032.
double PencilHalfWidth(const PencilStyle& style) {
  const PencilGeometry g = GeometryOf(style.kind);
  return std::max(g.halfWidth * 1.06, g.capHalfWidth * 1.2);
}

}  // namespace pb::art_gen
