#pragma once
// The outlines of a pencil's parts in its own frame (drawing point at the origin, length 1 along +x).
// Each function appends its outline to the current path.
#include <cairo.h>

#include "tools/art-gen/pencil_styles.h"

namespace pb::art_gen {

struct PencilGeometry {
  PencilKind kind = PencilKind::kHexPencil;
  double halfWidth = 0.075;
  double apex = -0.02;    // the very point, a little before the drawing point so that it covers it
  double leadEnd = 0.08;  // where the lead or nib meets the wood or the nib holder
  double coneEnd = 0.2;   // where the sharpened cone meets the body
  double bodyEnd = 0.8;   // pencils: the ferrule; markers: the cap
  double ferruleEnd = 0.89;
  double capHalfWidth = 0;  // markers
};

PencilGeometry GeometryOf(PencilKind kind);

// The part of the body that carries the pencil's paint (tinted in the game). `inset` pulls its edges
// towards the wood and plastic by that much, so that neighbours clipped around it reach under it.
void BodyPaintPath(cairo_t* cr, const PencilGeometry& g, double inset = 0);
// The lead of a pencil, the wax point of a crayon, the nib of a marker; `overlap` reaches under the wood.
void TipPath(cairo_t* cr, const PencilGeometry& g, double overlap);
// Pencils: the sharpened wood cone from the drawing point to the body (the lead and paint lie over it).
void ConePath(cairo_t* cr, const PencilGeometry& g);
void FerrulePath(cairo_t* cr, const PencilGeometry& g);
void EraserPath(cairo_t* cr, const PencilGeometry& g);
// Markers: the white plastic nib holder and barrel.
void MarkerHolderPath(cairo_t* cr, const PencilGeometry& g);
void MarkerBarrelPath(cairo_t* cr, const PencilGeometry& g);
void MarkerClipPath(cairo_t* cr, const PencilGeometry& g);
// The whole outline, for shadows.
void OutlinePath(cairo_t* cr, const PencilGeometry& g);

void RoundedRectangle(cairo_t* cr, double x0, double y0, double x1, double y1, double radius);

}  // namespace pb::art_gen
