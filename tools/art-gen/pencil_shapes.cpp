/*
 * Holds the proportions of each kind of pencil and turns them into cairo paths. GeometryOf gives
 * the positions along the axis, and the path functions combine them with fixed offsets in the same
 * unit frame. They only append outlines; filling, stroking and clipping are left to the caller,
 * who may join several outlines in one path. Adjacent parts run a few thousandths into each other,
 * so a change to one edge has to be checked against its neighbour.
 */
#include "tools/art-gen/pencil_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace pb::art_gen {

// Parts that a kind lacks get zero length instead of a flag: a crayon has leadEnd equal to coneEnd
// and both bodyEnd and ferruleEnd at 1, and a marker's ferruleEnd equals its bodyEnd. A value
// outside the enumeration falls through to the struct's defaults.
PencilGeometry GeometryOf(PencilKind kind) {
  switch (kind) {
    case PencilKind::kHexPencil:
    case PencilKind::kRoundPencil:
      return {.kind = kind,
              .halfWidth = 0.075,
              .apex = -0.022,
              .leadEnd = 0.075,
              .coneEnd = 0.2,
              .bodyEnd = 0.8,
              .ferruleEnd = 0.89,
              .capHalfWidth = 0};
    case PencilKind::kCrayon:
      return {.kind = kind,
              .halfWidth = 0.088,
              .apex = -0.014,
              .leadEnd = 0.15,
              .coneEnd = 0.15,
              .bodyEnd = 1.0,
              .ferruleEnd = 1.0,
              .capHalfWidth = 0};
    case PencilKind::kMarker:
      return {.kind = kind,
              .halfWidth = 0.078,
              .apex = -0.024,
              .leadEnd = 0.065,
              .coneEnd = 0.17,
              .bodyEnd = 0.58,
              .ferruleEnd = 0.58,
              .capHalfWidth = 0.086};
  }
  return {};
}

void RoundedRectangle(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
  // The corners can take at most half of the shorter side, so an oversized radius gives a pill
  // shape. x0 must be below x1 and y0 below y1, or the radius turns negative.
  radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
  constexpr double kQuarter = std::numbers::pi / 2;
  // Without a new subpath, cairo_arc would draw a line from the path's last point to the first
  // corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - radius, y0 + radius, radius, -kQuarter, 0);
  cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, kQuarter);
  cairo_arc(cr, x0 + radius, y1 - radius, radius, kQuarter, 2 * kQuarter);
  cairo_arc(cr, x0 + radius, y0 + radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

namespace {

// The sharpened edge of the paint: each face of the pencil is cut by the cone in an arc that reaches
// towards the point in its middle.
void ScallopedEdge(cairo_t* cr, const PencilGeometry& g, double inset) {
  const double h = g.halfWidth;
  const double depth = 0.134 * (g.coneEnd - g.apex);
  struct Face {
    double from, to, depth;
  };
  const bool hex = g.kind == PencilKind::kHexPencil;
  const Face hexFaces[] = {{-h, -h / 2, depth * 0.7}, {-h / 2, h / 2, depth}, {h / 2, h, depth * 0.7}};
  const Face roundFace[] = {{-h, h, depth * 0.45}};
  const double edge = g.coneEnd + inset;
  cairo_move_to(cr, edge, -h);
  for (const Face& face : hex ? std::span<const Face>(hexFaces) : std::span<const Face>(roundFace)) {
    // With both control points at the same x, a cubic curve reaches three quarters of the way to
    // them, so 4/3 of the depth makes the arc reach exactly the depth. On a hex pencil the middle
    // face is cut 0.134 * 0.222, about 0.030, so the paint there begins near 0.17. The faces must
    // follow each other from -h to h without gaps, as each curve starts where the last one ended.
    const double control = edge - face.depth * 4 / 3;
    const double span = face.to - face.from;
    cairo_curve_to(cr, control, face.from + span * 0.2, control, face.to - span * 0.2, edge, face.to);
  }
}

}  // namespace

// inset moves the scalloped edge, both sides of the marker's band and the front of the cap's rim;
// a crayon ignores it. The marker's outlines overlap but all turn the same way, so the winding
// rule fills them as one shape, while even-odd would punch holes where two of them meet.
void BodyPaintPath(cairo_t* cr, const PencilGeometry& g, double inset) {
  const double h = g.halfWidth;
  switch (g.kind) {
    case PencilKind::kHexPencil:
    case PencilKind::kRoundPencil:
      cairo_new_sub_path(cr);
      ScallopedEdge(cr, g, inset);
      cairo_line_to(cr, g.bodyEnd + 0.002, h);
      cairo_line_to(cr, g.bodyEnd + 0.002, -h);
      cairo_close_path(cr);
      return;
    case PencilKind::kCrayon:
      // Square at the point's end (hidden under it), slightly rounded at the back.
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.coneEnd - 0.002, -h);
      cairo_line_to(cr, g.bodyEnd - 0.02, -h);
      cairo_curve_to(cr, g.bodyEnd - 0.004, -h, g.bodyEnd, -h * 0.8, g.bodyEnd, -h * 0.6);
      cairo_line_to(cr, g.bodyEnd, h * 0.6);
      cairo_curve_to(cr, g.bodyEnd, h * 0.8, g.bodyEnd - 0.004, h, g.bodyEnd - 0.02, h);
      cairo_line_to(cr, g.coneEnd - 0.002, h);
      cairo_close_path(cr);
      return;
    case PencilKind::kMarker: {
      const double cap = g.capHalfWidth;
      RoundedRectangle(cr, 0.3 + inset, -h, 0.46 - inset, h, 0.0);            // the ink colour's band
      RoundedRectangle(cr, g.bodyEnd - 0.01 + inset, -cap, 1.0, cap, 0.006);  // the cap's rim
      RoundedRectangle(cr, g.bodyEnd + 0.02, -cap, 1.0, cap, 0.04);           // the cap, round at the back
      MarkerClipPath(cr, g);
      return;
    }
  }
}

void TipPath(cairo_t* cr, const PencilGeometry& g, double overlap) {
  const double h = g.halfWidth;
  switch (g.kind) {
    case PencilKind::kHexPencil:
    case PencilKind::kRoundPencil: {
      // The lead's end in the wood is round, so its edge bulges towards the back.
      const double leadHalf = h * (g.leadEnd - g.apex) / (g.coneEnd - g.apex);
      const double end = g.leadEnd + overlap;
      const double widened = leadHalf * (end - g.apex) / (g.leadEnd - g.apex);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, g.apex, 0);
      cairo_line_to(cr, end, -widened);
      cairo_curve_to(cr, end + 0.014, -widened * 0.5, end + 0.014, widened * 0.5, end, widened);
      cairo_close_path(cr);
      return;
    }
    case PencilKind::kCrayon: {
      // A worn, blunt wax cone.
      const double front = 0.032;
      const double end = g.coneEnd + overlap;
      cairo_new_sub_path(cr);
      cairo_move_to(cr, end, -h);
      cairo_curve_to(cr, g.coneEnd * 0.6, -h * 0.96, 0.035, -front * 1.25, g.apex + 0.01, -front);
      cairo_curve_to(cr, g.apex + 0.002, -front * 0.95, g.apex, -front * 0.6, g.apex, 0);
      cairo_curve_to(cr, g.apex, front * 0.6, g.apex + 0.002, front * 0.95, g.apex + 0.01, front);
      cairo_curve_to(cr, 0.035, front * 1.25, g.coneEnd * 0.6, h * 0.96, end, h);
      cairo_close_path(cr);
      return;
    }
    case PencilKind::kMarker: {
      // A felt nib with a round point.
      const double radius = 0.026;
      const double centre = g.apex + radius;
      const double end = g.leadEnd + overlap;
      cairo_new_sub_path(cr);
      // The half circle runs from +y through the apex to -y, so its foremost point is exactly at
      // g.apex; the lines then widen the nib from 0.026 to 0.034.
      cairo_arc(cr, centre, 0, radius, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
      cairo_line_to(cr, end, -0.034);
      cairo_line_to(cr, end, 0.034);
      cairo_close_path(cr);
      return;
    }
  }
}

void ConePath(cairo_t* cr, const PencilGeometry& g) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, g.apex, 0);
  // The back edge lies 0.004 past coneEnd, so wood also fills the strip where the paint's edge is
  // pulled back by the painter's tuck.
  cairo_line_to(cr, g.coneEnd + 0.004, -g.halfWidth);
  cairo_line_to(cr, g.coneEnd + 0.004, g.halfWidth);
  cairo_close_path(cr);
}

void FerrulePath(cairo_t* cr, const PencilGeometry& g) {
  RoundedRectangle(cr, g.bodyEnd, -g.halfWidth * 1.06, g.ferruleEnd, g.halfWidth * 1.06, 0.006);
}

void EraserPath(cairo_t* cr, const PencilGeometry& g) {
  const double h = g.halfWidth * 0.95;
  cairo_new_sub_path(cr);
  // Starts 0.004 before the ferrule's end so that no gap opens between the two; the other
  // positions are absolute and end at 1, the pencil's length.
  cairo_move_to(cr, g.ferruleEnd - 0.004, -h);
  cairo_line_to(cr, 0.975, -h);
  cairo_curve_to(cr, 0.995, -h, 1.0, -h * 0.7, 1.0, -h * 0.4);
  cairo_line_to(cr, 1.0, h * 0.4);
  cairo_curve_to(cr, 1.0, h * 0.7, 0.995, h, 0.975, h);
  cairo_line_to(cr, g.ferruleEnd - 0.004, h);
  cairo_close_path(cr);
}

void MarkerHolderPath(cairo_t* cr, const PencilGeometry& g) {
  const double h = g.halfWidth;
  const double start = g.leadEnd - 0.002;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, start, -0.036);
  // The holder begins just wider than the nib, 0.036 against 0.034, and swells smoothly to the
  // barrel's width, running 0.004 into the barrel.
  cairo_curve_to(cr, start + 0.05, -0.038, g.coneEnd - 0.04, -h, g.coneEnd + 0.004, -h);
  cairo_line_to(cr, g.coneEnd + 0.004, h);
  cairo_curve_to(cr, g.coneEnd - 0.04, h, start + 0.05, 0.038, start, 0.036);
  cairo_close_path(cr);
}

void MarkerBarrelPath(cairo_t* cr, const PencilGeometry& g) {
  RoundedRectangle(cr, g.coneEnd, -g.halfWidth, g.bodyEnd + 0.004, g.halfWidth, 0.0);
}

void MarkerClipPath(cairo_t* cr, const PencilGeometry& g) {
  const double cap = g.capHalfWidth;
  // The clip sticks out past the cap on the lit side, to 0.1032 against the cap's 0.086, and so
  // sets a marker's greatest reach from the axis.
  RoundedRectangle(cr, 0.66, -cap * 1.2, 0.95, -cap * 0.62, 0.022);
}

void OutlinePath(cairo_t* cr, const PencilGeometry& g) {
  const double h = std::max(g.halfWidth, g.capHalfWidth);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, g.apex, 0);
  cairo_line_to(cr, g.coneEnd, -h);
  // cairo_arc first draws the straight side from the cone to its own start, then rounds the back
  // so that it ends at exactly x = 1.
  cairo_arc(cr, 1.0 - h, 0, h, -std::numbers::pi / 2, std::numbers::pi / 2);
  cairo_line_to(cr, g.coneEnd, h);
  cairo_close_path(cr);
}

}  // namespace pb::art_gen
