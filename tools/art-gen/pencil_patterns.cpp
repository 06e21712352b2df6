/*
 * Fills a pencil's body with decorations, each drawn larger than the body and trimmed by a clip to
 * BodyPaintPath. PaintPattern picks the decoration and runs it inside PaintShaded;
 * PaintRainbowBody does the same with its bands but replaces the body's paint instead of lying
 * over it. The helpers work in the pencil's unit frame and leave clipping to their caller, so they
 * may run past the body's edges.
 */
#include "tools/art-gen/pencil_patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/art-gen/shading.h"

namespace pb::art_gen {

namespace {

// A small deterministic generator, so glitter lands in the same places on every build.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : _state(seed) {}
  double Next() {  // 0..1
    _state = _state * 1664525u + 1013904223u;
    // Unsigned arithmetic wraps at 2^32 by definition. The low 8 bits, the least random ones in a
    // generator of this form, are dropped, and dividing the other 24 by 2^24 keeps the result
    // below 1.
    return static_cast<double>(_state >> 8) / static_cast<double>(1u << 24);
  }

 private:
  std::uint32_t _state;
};

void Stripes(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g, double period, double width) {
  const double h = g.halfWidth;
  const double slant = 0.06;
  SetColour(cr, style.accent);
  // Starting a slant and a period early leaves no bare corner at the scalloped edge: with coneEnd
  // 0.2 and period 0.075 the first stripe begins at 0.065, while the paint begins near 0.17.
  for (double x = g.coneEnd - slant - period; x < g.bodyEnd + period; x += period) {
    cairo_move_to(cr, x, -h);
    cairo_line_to(cr, x + width, -h);
    cairo_line_to(cr, x + width + slant, h);
    cairo_line_to(cr, x + slant, h);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void PolkaDots(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g) {
  const double h = g.halfWidth;
  const double rows[] = {-0.62, 0.05, 0.72};
  const double radius = 0.015;
  SetColour(cr, style.accent);
  int column = 0;
  for (double x = g.coneEnd - 0.02; x < g.bodyEnd + 0.03; x += 0.052, ++column) {
    // Even columns get rows 0 and 2, odd columns only the middle row, which staggers the dots.
    for (int row = column % 2; row < 3; row += 2) {
      const double y = rows[row] * h;
      // Dots turn away with the round surface, so they narrow towards its edges.
      const double squash = std::sqrt(std::max(0.15, 1 - (y / h) * (y / h)));
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 1, squash);
      cairo_arc(cr, 0, 0, radius, 0, 2 * std::numbers::pi);
      // cairo's path is not part of the saved state, so the squashed circle survives the restore
      // and is filled afterwards, while the next dot starts from an unscaled frame.
      cairo_restore(cr);
      cairo_fill(cr);
    }
  }
}

void Sparkle(cairo_t* cr, double x, double y, double size) {
  // A four-pointed twinkle.
  cairo_move_to(cr, x - size, y);
  // Both control points of a curve coincide close to the centre, which pulls the sides inwards and
  // leaves four sharp tips.
  cairo_curve_to(cr, x - size * 0.2, y - size * 0.2, x - size * 0.2, y - size * 0.2, x, y - size);
  cairo_curve_to(cr, x + size * 0.2, y - size * 0.2, x + size * 0.2, y - size * 0.2, x + size, y);
  cairo_curve_to(cr, x + size * 0.2, y + size * 0.2, x + size * 0.2, y + size * 0.2, x, y + size);
  cairo_curve_to(cr, x - size * 0.2, y + size * 0.2, x - size * 0.2, y + size * 0.2, x - size, y);
  cairo_close_path(cr);
}

void Glitter(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g) {
  const double h = g.halfWidth;
  // The picture depends on the number and order of Next() calls. Each speck takes four, for x, y,
  // size and opacity, so one more call moves everything drawn after it.
  Scatter scatter(20240611u);
  const Colour colours[] = {style.accent, {1, 1, 1}, {1, 0.86, 0.45}};
  for (int i = 0; i < 170; ++i) {
    const double x = g.coneEnd - 0.02 + scatter.Next() * (g.bodyEnd - g.coneEnd + 0.02);
    const double y = (scatter.Next() * 2 - 1) * h;
    const double size = 0.0025 + scatter.Next() * 0.004;
    SetColour(cr, colours[i % 3], 0.55 + scatter.Next() * 0.45);
    cairo_arc(cr, x, y, size, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
  for (int i = 0; i < 9; ++i) {
    // The body is split into nine slots and each twinkle strays over at most 60% of its own. On a
    // pencil a slot is 0.06 long, so the centres of neighbours stay at least 0.024 apart along the
    // axis.
    const double x = g.coneEnd + 0.03 + (i + scatter.Next() * 0.6) * (g.bodyEnd - g.coneEnd - 0.06) / 9;
    const double y = (scatter.Next() * 1.4 - 0.7) * h;
    SetColour(cr, {1, 1, 1}, 0.95);
    Sparkle(cr, x, y, 0.014 + scatter.Next() * 0.008);
    cairo_fill(cr);
  }
}

void Star(cairo_t* cr, double x, double y, double radius, double turn) {
  for (int point = 0; point < 10; ++point) {
    const double angle = turn - std::numbers::pi / 2 + point * std::numbers::pi / 5;
    // Even points are the star's tips and odd ones its inner corners, 36 degrees apart; without a
    // turn the first tip points to -y.
    const double r = point % 2 == 0 ? radius : radius * 0.45;
    const double px = x + r * std::cos(angle);
    const double py = y + r * std::sin(angle);
    if (point == 0) {
      cairo_move_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
  cairo_close_path(cr);
}

void Stars(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g) {
  const double h = g.halfWidth;
  int index = 0;
  for (double x = g.coneEnd + 0.035; x < g.bodyEnd - 0.01; x += 0.068, ++index) {
    const double y = (index % 2 == 0 ? -0.4 : 0.38) * h;
    SetColour(cr, style.accent);
    Star(cr, x, y, index % 3 == 1 ? 0.022 : 0.018, index * 0.35);
    cairo_fill(cr);
    // Tiny dots between the stars, like a night sky.
    SetColour(cr, {1, 1, 1}, 0.85);
    // The dot sits half a step on and on the other side of the axis from its star, where the
    // zigzag of stars leaves room.
    cairo_arc(cr, x + 0.034, (index % 2 == 0 ? 0.55 : -0.6) * h, 0.0045, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
  }
}

}  // namespace

void PaintPattern(cairo_t* cr, const PencilStyle& style, const PencilGeometry& g) {
  // These three have nothing to lay over the body: PaintBody already gives them their look through
  // its colour, bands or shading.
  if (style.pattern == PencilPattern::kPlain || style.pattern == PencilPattern::kRainbow ||
      style.pattern == PencilPattern::kMetallic) {
    return;
  }
  const Shading shading = g.kind == PencilKind::kHexPencil ? HexShading() : CylinderShading();
  PaintShaded(
      cr,
      [&](cairo_t* context) {
        // The save and restore keep the clip inside this callback, so it does not limit what is
        // painted on the context later.
        cairo_save(context);
        BodyPaintPath(context, g);
        cairo_clip(context);
        switch (style.pattern) {
          case PencilPattern::kStripes:
            if (g.kind == PencilKind::kHexPencil) {
              Stripes(context, style, g, 0.075, 0.026);
            } else {
              Stripes(context, style, g, 0.1, 0.045);
            }
            break;
          case PencilPattern::kPolkaDots:
            PolkaDots(context, style, g);
            break;
          case PencilPattern::kGlitter:
            Glitter(context, style, g);
            break;
          case PencilPattern::kStars:
            Stars(context, style, g);
            break;
          default:
            break;
        }
        cairo_restore(context);
      },
      g.halfWidth, shading);
}

void PaintRainbowBody(cairo_t* cr, const PencilGeometry& g) {
  const Colour bands[] = {{0.96, 0.26, 0.3}, {1, 0.58, 0.18},    {1, 0.85, 0.2},    {0.35, 0.8, 0.36},
                          {0.2, 0.62, 0.95}, {0.42, 0.36, 0.86}, {0.78, 0.38, 0.86}};
  const double h = g.halfWidth;
  const double from = g.coneEnd - 0.03;
  const double step = (g.bodyEnd - from) / 7;
  PaintShaded(
      cr,
      [&](cairo_t* context) {
        cairo_save(context);
        BodyPaintPath(context, g);
        cairo_clip(context);
        for (int band = 0; band < 7; ++band) {
          // Bands lean a little, like a twisted candle.
          const double x = from + band * step;
          // Each band runs 0.002 into the next, which is painted over it, so no antialiased seam
          // shows. On a pencil the bands start at 0.17 and are 0.09 long; the first is stretched
          // 0.05 forward to fill the scallops.
          const double right = band == 6 ? g.bodyEnd + 0.01 : x + step + 0.002;
          cairo_move_to(context, band == 0 ? x - 0.05 : x - 0.02, -h);
          cairo_line_to(context, right - 0.02, -h);
          cairo_line_to(context, right + 0.02, h);
          cairo_line_to(context, band == 0 ? x - 0.05 : x + 0.02, h);
          cairo_close_path(context);
          SetColour(context, bands[band]);
          cairo_fill(context);
        }
        cairo_restore(context);
      },
      h, CylinderShading());
}

}  // namespace pb::art_gen
